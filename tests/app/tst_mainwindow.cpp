/*
 * Checks the main window that AppFixture builds. It covers the start-up state, the order in which
 * its dialogs are created, the confirmation asked before quitting, that each skin menu item
 * applies its style sheet and check mark, that changing a widget's look repaints it, and that
 * captions with CR or CRLF show as line breaks while caption() keeps the original text. Each test
 * builds its own fixture, so no window, answer queue or style sheet carries over from one test to
 * the next.
 */
#include "app/Look.h"
#include "app/PathLabel.h"
#include "app/SkinButton.h"
#include "app/SkinManager.h"
#include "app/StatusBar.h"
#include "lists/SongListBox.h"
#include "support/AppFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QMenu>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

class MainWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startState();
    void windowsAreCreatedInOrder();
    void closingAsksFirst_data();
    void closingAsksFirst();
    void everySkinApplies();
    void changingALookRestyles();
    void twoLineCaptions();
};

void MainWindowTest::startState()
{
    AppFixture f;
    TForm1& w = f.form();
    // The window starts at 776 by 558, with both timers running and both song lists empty.
    QCOMPARE(w.size(), QSize(776, 558));
    QVERIFY(w.ElerLabel->text().isEmpty());
    QVERIFY(w.EgyRB->isChecked());
    QVERIFY(!w.MindRB->isChecked());
    QVERIFY(w.TCheck->isChecked());
    QVERIFY(!w.VCheck->isChecked());
    QCOMPARE(w.SeekBar->minimum(), 0);
    QCOMPARE(w.SeekBar->maximum(), 0);
    QCOMPARE(w.Bal->value(), 0);
    // The default skin is the built-in Winter2003; its menu action, named Winter20031, starts out
    // checked.
    QCOMPARE(w.SkinMen->skinName(), QStringLiteral("Winter2003 (internal)"));
    QVERIFY(w.findChild<QAction*>(QStringLiteral("Winter20031"))->isChecked());
    QVERIFY(!w.DialogCancelled);
    // Drag distance is an application-wide setting, so this checks that building the form changed
    // QApplication itself.
    QCOMPARE(QApplication::startDragDistance(), 25);
    QVERIFY(w.Timer1->isActive() && w.Timer2->isActive());
    QCOMPARE(w.Timer1->interval(), 10);
    QCOMPARE(w.BetoltBtn->caption(), QStringLiteral("&Betöltés"));
    QCOMPARE(Look::of(w.PlayBtn), QStringLiteral("TABRIGHT"));
    QCOMPARE(Look::of(w.BeallitBtn), QStringLiteral("TABLEFT"));
    QCOMPARE(w.BejovoListBox->count(), 0);
    QCOMPARE(w.KimenoListBox->count(), 0);
}

void MainWindowTest::windowsAreCreatedInOrder()
{
    AppFixture f;
    QStringList names;
    // children() lists children in the order they were parented, so the names record the dialogs'
    // creation order. Other children, such as buttons and timers, are skipped.
    for (QObject* child : f.form().children())
        if (auto* window = qobject_cast<QDialog*>(child))
            names.append(window->objectName());
    QCOMPARE(names, QStringList({QStringLiteral("InfoForm"), QStringLiteral("Form7"),
                                 QStringLiteral("BetoltForm"), QStringLiteral("MasolForm"),
                                 QStringLiteral("Id3EditForm"), QStringLiteral("Form3"),
                                 QStringLiteral("VarakozikForm"), QStringLiteral("Id3Form")}));
}

void MainWindowTest::closingAsksFirst_data()
{
    QTest::addColumn<MessageBoxes::Answer>("answer");
    QTest::addColumn<bool>("closed");
    // Both "Igen" and a box closed without an answer must close the window; only "Nem" keeps it
    // open.
    QTest::newRow("Igen") << MessageBoxes::Answer::Yes << true;
    QTest::newRow("Nem") << MessageBoxes::Answer::No << false;
    QTest::newRow("box closed") << MessageBoxes::Answer::Closed << true;
}

void MainWindowTest::closingAsksFirst()
{
    QFETCH(MessageBoxes::Answer, answer);
    QFETCH(bool, closed);
    AppFixture f;
    TForm1& w = f.form();
    w.show();
    // A line in the outgoing list checks that quitting leaves the list alone, whichever answer is
    // given.
    w.KimenoListBox->lines().add("line");
    // The queued answer is used by the next message box, so the click does not wait for a user.
    f.boxes.answerNext(answer);
    QTest::mouseClick(w.KilepBtn, Qt::LeftButton);
    QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral(" Egész biztosan kilépsz ? ")});
    // Exactly one box is shown, and it is a confirmation with the exact spaced text.
    QCOMPARE(f.boxes.shown().first().kind, MessageBoxes::Kind::Confirmation);
    QCOMPARE(w.isVisible(), !closed);
    // Timer1 stops only when the window really closes, and keeps running after "Nem".
    QCOMPARE(w.Timer1->isActive(), !closed);
    QCOMPARE(w.KimenoListBox->count(), 1);
}

void MainWindowTest::everySkinApplies()
{
    AppFixture f;
    TForm1& w = f.form();
    const QList<QAction*> items = w.PopupMenu1->actions();
    // Eight skins are listed. Triggering each one must make it the only checked item, so the
    // actions behave as an exclusive group.
    QCOMPARE(items.size(), 8);
    for (QAction* item : items) {
        item->trigger();
        // A skin's name is its menu text plus " (internal)", and its sheet must be non-empty and
        // applied to the whole application.
        const QString skin = item->text() + QStringLiteral(" (internal)");
        QCOMPARE(w.SkinMen->skinName(), skin);
        QCOMPARE(qApp->styleSheet(), SkinManager::styleSheet(skin));
        QVERIFY(!qApp->styleSheet().isEmpty());
        for (QAction* other : items)
            QCOMPARE(other->isChecked(), other == item);
    }
}

void MainWindowTest::changingALookRestyles()
{
    AppFixture f;
    TForm1& w = f.form();
    w.show();
    // grab() renders the shown button at once, so comparing the two images proves the new look
    // took effect without waiting for queued paint events.
    const QImage normal = w.PlayBtn->grab().toImage();
    Look::set(w.PlayBtn, QStringLiteral("BUTTON_HUGE"));
    QCOMPARE(Look::of(w.PlayBtn), QStringLiteral("BUTTON_HUGE"));
    QVERIFY(w.PlayBtn->grab().toImage() != normal);
}

void MainWindowTest::twoLineCaptions()
{
    AppFixture f;
    TForm1& w = f.form();
    // caption() keeps the CRLF as given, while the displayed text has a single LF.
    QCOMPARE(w.ListaMentBtn->caption(), QStringLiteral("Listák\r\n&mentése"));
    QCOMPARE(w.ListaMentBtn->text(), QStringLiteral("Listák\n&mentése"));
    // A lone CR also becomes an LF for display, and caption() still returns it unchanged.
    w.PlayBtn->setCaption(QStringLiteral("St&op\r01:02.03"));
    QCOMPARE(w.PlayBtn->text(), QStringLiteral("St&op\n01:02.03"));
    QCOMPARE(w.PlayBtn->caption(), QStringLiteral("St&op\r01:02.03"));
}

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
