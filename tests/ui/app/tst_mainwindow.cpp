/*
 * Tests the main window as AppFixture builds it. The checks cover the start-up state, that
 * secondary windows are made only when first used and look the same however late, and the closing
 * confirmation. They also cover every skin in PopupMenu1, two-line button captions, a table of
 * each control's place, look and font, the tab order and the hint balloon. Modal dialogs are
 * answered through whenModal, registered before the click that opens them, and message boxes
 * through answers queued on the fixture. Many checks compare grabbed pixels, so they need the
 * window shown and each skin applied by triggering its menu action.
 */
#include "app/HintManager.h"
#include "app/SkinManager.h"
#include "copy/TForm7.h"
#include "copy/TMasolForm.h"
#include "lists/SongListBox.h"
#include "lists/TBetoltForm.h"
#include "lists/TForm3.h"
#include "lists/TVarakozikForm.h"
#include "support/AppFixture.h"
#include "support/TempDir.h"
#include "support/WhenModal.h"
#include "widgets/Look.h"
#include "widgets/PathLabel.h"
#include "widgets/SkinButton.h"
#include "widgets/StatusBar.h"
#include "windows/TId3EditForm.h"
#include "windows/TInfoForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QVector3D>
#include <functional>
#include <map>

class MainWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startState();
    void windowsAreMadeOnFirstUse();
    void aWindowMadeLateLooksAsOneMadeEarly_data();
    void aWindowMadeLateLooksAsOneMadeEarly();
    void closingAsksFirst_data();
    void closingAsksFirst();
    void everySkinApplies();
    void changingALookRestyles();
    void twoLineCaptions();
    void runningLineLooksAsTheButtonDrawsIt_data();
    void runningLineLooksAsTheButtonDrawsIt();
    void controlTable_data();
    void controlTable();
    void tabOrder();
    void everySkinDrawsItsLooks();
    void hintBalloon_data();
    void hintBalloon();
    void shortHintsShowWholeOnOneLine_data();
    void shortHintsShowWholeOnOneLine();
};

namespace {

// Mean colour of an image, as a point in RGB space.
QVector3D meanColour(const QImage& image) {
    // Sums each channel over every pixel and divides by the pixel count, giving a point whose
    // coordinates lie between 0 and 255. The distance between two such points measures how far two
    // pictures differ in overall colour.
    QVector3D sum;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            sum += QVector3D(c.red(), c.green(), c.blue());
        }
    return sum / float(image.width() * image.height());
}

// The dark pixels inside a balloon's border (text, and the rounded corners' arcs), and the bands of
// rows they form between the corners (lines of text).
struct Ink {
    // Dark pixels anywhere inside the two-pixel border.
    int pixels = 0;
    // Runs of rows that have dark pixels between the corner columns.
    int lines = 0;
};

Ink inkOf(QWidget& balloon) {
    const QImage image = balloon.grab().toImage();
    // Columns this close to either side belong to the rounded corners; their dark pixels count
    // toward pixels but never start a line.
    const int corner = 7;
    Ink ink;
    bool inLine = false;
    // Two pixels on each side are skipped so the border is not counted as ink.
    for (int y = 2; y < image.height() - 2; ++y) {
        int between = 0;
        for (int x = 2; x < image.width() - 2; ++x) {
            const bool dark = qGray(image.pixel(x, y)) < 128;
            ink.pixels += dark;
            between += dark && x >= corner && x < image.width() - corner;
        }
        // A line is counted where an inked row follows a blank one: ink in rows 5 to 15 and again
        // in rows 18 to 28 gives 2 lines.
        ink.lines += between > 0 && !inLine;
        inLine = between > 0;
    }
    return ink;
}

} // namespace

void MainWindowTest::startState() {
    AppFixture f;
    MainControls w = f.controls();
    // Fixed size of the main window, which the controlTable geometry fits into: the lower status
    // bar ends at 536 + 22 = 558.
    QCOMPARE(w.form.size(), QSize(776, 558));
    QVERIFY(w.ElerLabel->text().isEmpty());
    QVERIFY(w.EgyRB->isChecked());
    QVERIFY(!w.MindRB->isChecked());
    QVERIFY(w.TCheck->isChecked());
    QVERIFY(!w.VCheck->isChecked());
    QCOMPARE(w.SeekBar->minimum(), 0);
    QCOMPARE(w.SeekBar->maximum(), 0);
    QCOMPARE(w.Bal->value(), 0);
    QCOMPARE(w.SkinMen->skinName(), QStringLiteral("Winter2003 (internal)"));
    QVERIFY(w.form.findChild<QAction*>(QStringLiteral("Winter20031"))->isChecked());
    QVERIFY(!w.form.dialogCancelled());
    // Start-up also sets the application-wide drag distance.
    QCOMPARE(QApplication::startDragDistance(), 25);
    QVERIFY(!w.Timer1->isActive());
    QCOMPARE(w.Timer1->interval(), 100);
    // The "&" marks the mnemonic letter and is part of the caption.
    QCOMPARE(w.BetoltBtn->caption(), QStringLiteral("&Betöltés"));
    QCOMPARE(Look::of(w.PlayBtn), QStringLiteral("TABRIGHT"));
    QCOMPARE(Look::of(w.BeallitBtn), QStringLiteral("TABLEFT"));
    QCOMPARE(w.BejovoListBox->count(), 0);
    QCOMPARE(w.KimenoListBox->count(), 0);
}

// Only the main window is made at start-up; the others when first used, as its children.
void MainWindowTest::windowsAreMadeOnFirstUse() {
    AppFixture f;
    // No dialog exists before any is opened.
    QVERIFY(f.form().findChildren<QDialog*>().isEmpty());
    QString shown;
    // Records which dialog the click brought up, then rejects it so the click returns.
    whenModal([&](QWidget* dialog) {
        shown = dialog->objectName();
        static_cast<QDialog*>(dialog)->reject();
    });
    f.controls().BetoltBtn->click();
    QCOMPARE(shown, QStringLiteral("BetoltForm"));
    const QList<QDialog*> made = f.form().findChildren<QDialog*>();
    // Opening one window made exactly that one, as a child of the main form.
    QCOMPARE(made.size(), 1);
    QCOMPARE(made[0]->parent(), &f.form());
}

void MainWindowTest::aWindowMadeLateLooksAsOneMadeEarly_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button"); // opens the window through the main window; or none
    QTest::newRow("what to load") << QStringLiteral("BetoltForm") << QStringLiteral("BetoltBtn");
    QTest::newRow("file information") << QStringLiteral("InfoForm") << QStringLiteral("InfoBtn");
    // Rows without a button are shown directly rather than through the main window.
    QTest::newRow("tag editor") << QStringLiteral("Id3EditForm") << QString();
    QTest::newRow("load picker") << QStringLiteral("Form3") << QString();
    QTest::newRow("copy picker") << QStringLiteral("Form7") << QString();
    QTest::newRow("copying") << QStringLiteral("MasolForm") << QString();
    QTest::newRow("please wait") << QStringLiteral("VarakozikForm") << QString();
}

namespace {

QDialog* windowOf(const Forms& forms, const QString& name) {
    // Each entry calls its getter only when looked up, so asking for a window by name is what
    // makes it; at() throws for a name not listed.
    const std::map<QString, std::function<QDialog*()>> windows = {
        {QStringLiteral("BetoltForm"), [&]() -> QDialog* { return forms.BetoltForm.get(); }},
        {QStringLiteral("InfoForm"), [&]() -> QDialog* { return forms.InfoForm.get(); }},
        {QStringLiteral("Id3EditForm"), [&]() -> QDialog* { return forms.Id3EditForm.get(); }},
        {QStringLiteral("Form3"), [&]() -> QDialog* { return forms.Form3.get(); }},
        {QStringLiteral("Form7"), [&]() -> QDialog* { return forms.Form7.get(); }},
        {QStringLiteral("MasolForm"), [&]() -> QDialog* { return forms.MasolForm.get(); }},
        {QStringLiteral("VarakozikForm"), [&]() -> QDialog* { return forms.VarakozikForm.get(); }}};
    return windows.at(name)();
}

// The window as it first shows after the user chose the Wood skin; made before the skin change
// (as at start-up) or at its first use after it.
QImage firstPicture(const QString& window, const QString& button, const std::string& song,
                    bool madeEarly) {
    AppFixture f;
    // Gives a real file as the current song, so windows that show song details have one to show.
    f.app->currentSong().setPath(song);
    // The returned pointer is dropped: the call only makes the window before the skin changes.
    if (madeEarly)
        windowOf(f.app->forms(), window);
    // Triggering the menu action changes the skin, as a user choosing Wood would.
    f.form().findChild<QAction*>(QStringLiteral("Wood1"))->trigger();
    QImage picture;
    if (button.isEmpty()) {
        QDialog* dialog = windowOf(f.app->forms(), window);
        // The dialog must be shown for grab to paint it as it first appears; it is hidden again
        // before the fixture goes.
        dialog->show();
        picture = dialog->grab().toImage();
        dialog->hide();
        return picture;
    }
    whenModal([&](QWidget* dialog) {
        // Only the named window is grabbed; any other modal dialog is still rejected so the click
        // can return.
        if (dialog->objectName() == window)
            picture = dialog->grab().toImage();
        static_cast<QDialog*>(dialog)->reject();
    });
    f.form().findChild<QPushButton*>(button)->click();
    return picture;
}

} // namespace

void MainWindowTest::aWindowMadeLateLooksAsOneMadeEarly() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    const TempDir dir;
    const std::string song = dir.write("a.mp3", "x");
    const QImage late = firstPicture(window, button, song, false);
    QVERIFY(!late.isNull());
    // The two pictures must match pixel for pixel; the null check keeps an empty grab on both
    // sides from passing.
    QCOMPARE(late, firstPicture(window, button, song, true));
}

void MainWindowTest::closingAsksFirst_data() {
    QTest::addColumn<MessageBoxes::Answer>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("Igen") << MessageBoxes::Answer::Yes << true;
    QTest::newRow("Nem") << MessageBoxes::Answer::No << false;
    // Closing the box without an answer counts as agreeing to quit.
    QTest::newRow("box closed") << MessageBoxes::Answer::Closed << true;
}

void MainWindowTest::closingAsksFirst() {
    QFETCH(MessageBoxes::Answer, answer);
    QFETCH(bool, closed);
    AppFixture f;
    MainControls w = f.controls();
    w.form.show();
    w.KimenoListBox->lines().add("line");
    // The queued answer goes to the next box the fixture shows.
    f.boxes.answerNext(answer);
    QTest::mouseClick(w.KilepBtn, Qt::LeftButton);
    QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral(" Egész biztosan kilépsz ? ")});
    QCOMPARE(f.boxes.shown().first().kind, MessageBoxes::Kind::Confirmation);
    // The window is hidden only when the answer lets it close, and either way the list keeps its
    // line.
    QCOMPARE(w.form.isVisible(), !closed);
    QCOMPARE(w.KimenoListBox->count(), 1);
}

void MainWindowTest::everySkinApplies() {
    // A style sheet that does not parse is dropped with this warning.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("[Ss]tyle ?[Ss]heet")));
    AppFixture f;
    MainControls w = f.controls();
    const QList<QAction*> items = w.PopupMenu1->actions();
    // The menu holds one action per skin, eight in all.
    QCOMPARE(items.size(), 8);
    for (QAction* item : items) {
        item->trigger();
        // Built-in skins are named by the menu text plus " (internal)".
        const QString skin = item->text() + QStringLiteral(" (internal)");
        QCOMPARE(w.SkinMen->skinName(), skin);
        QCOMPARE(qApp->styleSheet(), SkinManager::styleSheet(skin));
        QVERIFY(!qApp->styleSheet().isEmpty());
        // No "@" may remain in the applied style sheet; on failure the skin name is printed.
        QVERIFY2(!qApp->styleSheet().contains(QLatin1Char('@')), qPrintable(skin));
        // The skin actions are exclusive: only the one just triggered is checked.
        for (QAction* other : items)
            QCOMPARE(other->isChecked(), other == item);
    }
}

void MainWindowTest::changingALookRestyles() {
    AppFixture f;
    MainControls w = f.controls();
    w.form.show();
    const QImage normal = w.PlayBtn->grab().toImage();
    // Setting a look restyles the button at once, with no other call needed, so its next grab
    // differs.
    Look::set(w.PlayBtn, QStringLiteral("BUTTON_HUGE"));
    QCOMPARE(Look::of(w.PlayBtn), QStringLiteral("BUTTON_HUGE"));
    QVERIFY(w.PlayBtn->grab().toImage() != normal);
}

void MainWindowTest::twoLineCaptions() {
    AppFixture f;
    MainControls w = f.controls();
    // caption() keeps the line break as given, CRLF or a lone CR, while text() shows a plain LF
    // for either.
    QCOMPARE(w.ListaMentBtn->caption(), QStringLiteral("Listák\r\n&mentése"));
    QCOMPARE(w.ListaMentBtn->text(), QStringLiteral("Listák\n&mentése"));
    w.PlayBtn->setCaption(QStringLiteral("St&op\r01:02.03"));
    QCOMPARE(w.PlayBtn->text(), QStringLiteral("St&op\n01:02.03"));
    QCOMPARE(w.PlayBtn->caption(), QStringLiteral("St&op\r01:02.03"));
}

void MainWindowTest::runningLineLooksAsTheButtonDrawsIt_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("state");
    // Hover is faked with WA_UnderMouse and pressed with setDown, so no real pointer is needed.
    for (const char* state : {"normal", "hover", "pressed", "focus", "disabled"})
        QTest::addRow("PlayBtn %s", state)
            << QStringLiteral("PlayBtn") << QString::fromLatin1(state);
    // Its picture is right of the text.
    for (const char* state : {"normal", "focus"})
        QTest::addRow("BeallitBtn %s", state)
            << QStringLiteral("BeallitBtn") << QString::fromLatin1(state);
}

// A running time changes only the caption's second line, which a widget of the button's own then
// draws over its face: in every skin and state, also when the skin changes under a running time,
// the button must look as it does drawing the same caption by itself.
void MainWindowTest::runningLineLooksAsTheButtonDrawsIt() {
    QFETCH(QString, button);
    QFETCH(QString, state);
    AppFixture f;
    MainControls w = f.controls();
    w.form.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    SkinButton* b = w.find<SkinButton>(qPrintable(button));
    // The running line is tested in the huge button look.
    Look::set(b, Look::kButtonHuge);
    b->setEnabled(state != QLatin1String("disabled"));
    b->setAttribute(Qt::WA_UnderMouse, state == QLatin1String("hover"));
    b->setDown(state == QLatin1String("pressed"));
    if (state == QLatin1String("focus"))
        b->setFocus();
    const QString running = QStringLiteral("St&op\r01:02.03");
    for (QAction* skin : w.PopupMenu1->actions()) {
        // Going through "-" first makes the next caption's first line differ, so "St&op\r00:00.00"
        // is taken into text() in full. The caption after it has the same first line, so only the
        // second line changes: it appears in shownText() while text() keeps 00:00.00.
        b->setCaption(QStringLiteral("-"));
        b->setCaption(QStringLiteral("St&op\r00:00.00"));
        b->setCaption(running);
        (void)b->grab();
        // The grab just before this paints the button with the running line before the skin
        // changes under it.
        skin->trigger();
        QCOMPARE(b->hasFocus(), state == QLatin1String("focus"));
        QCOMPARE(b->text(), QStringLiteral("St&op\n00:00.00"));
        QCOMPARE(b->shownText(), QStringLiteral("St&op\n01:02.03"));
        // The running line as drawn over the face after the skin change.
        const QImage overFace = b->grab().toImage();
        // Resetting through "-" puts the running caption into text() itself, the way the button
        // draws it on its own, and that picture must match the one above.
        b->setCaption(QStringLiteral("-"));
        b->setCaption(running);
        QCOMPARE(b->text(), QStringLiteral("St&op\n01:02.03"));
        QVERIFY2(overFace == b->grab().toImage(), qPrintable(skin->text()));
    }
}

void MainWindowTest::controlTable_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("look");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("fontPixels");
    QTest::addColumn<bool>("bold");
    // Defaults are an 11-pixel font, not bold, and no hint.
    const auto row = [](const char* name, const char* parent, QRect geometry, const char* look,
                        const char* hint = "", int fontPixels = 11, bool bold = false) {
        QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(parent) << geometry
                            << QString::fromUtf8(look) << QString::fromUtf8(hint) << fontPixels
                            << bold;
    };
    // Covers every button of the right column: x 632, width 137, 13-pixel bold font, and height 36
    // unless given. KilepBtn becomes {632, 464, 137, 41}.
    const auto button = [&row](const char* name, int top, const char* look, int height = 36) {
        row(name, "Form1", {632, top, 137, height}, look, "", 13, true);
    };
    row("ElerLabel", "Form1", {8, 8, 761, 13}, "");
    row("ElteltIdo", "Form1", {636, 318, 133, 13}, "HINT");
    row("BejovoPanel", "Form1", {8, 24, 609, 225}, "PANEL");
    row("BejovoListBox", "BejovoPanel", {8, 8, 593, 209}, "TABRIGHT", "", 13, true);
    row("TCheck", "BejovoPanel", {562, 10, 16, 20}, "");
    row("TSort", "BejovoPanel", {562, 196, 16, 20}, "", "Sorba rendezés");
    row("KimenoPanel", "Form1", {8, 272, 609, 233}, "PANEL");
    row("KimenoListBox", "KimenoPanel", {8, 8, 593, 217}, "TABRIGHT", "", 13, true);
    row("VCheck", "KimenoPanel", {562, 10, 16, 20}, "");
    row("VSort", "KimenoPanel", {562, 204, 16, 20}, "", "Sorba rendezés");
    row("SeekBar", "Form1", {8, 248, 609, 23}, "BUTTON_BIG");
    button("BetoltBtn", 24, "TABRIGHT");
    button("ListaMentBtn", 64, "TABLEFT");
    button("ListaTorolBtn", 104, "TABRIGHT");
    button("FileCopyBtn", 144, "TABLEFT");
    button("PlayBtn", 184, "TABRIGHT");
    // The radio buttons are children of Form1, not of the group box they sit over.
    row("sRadioGroup1", "Form1", {632, 222, 137, 41}, "GROUPBOX");
    row("EgyRB", "Form1", {640, 236, 45, 19}, "");
    row("MindRB", "Form1", {710, 236, 50, 20}, "");
    button("BeallitBtn", 272, "TABLEFT");
    row("Vol", "Form1", {624, 336, 150, 17}, "TRACKBAR", "Hangerő");
    row("Bal", "Form1", {624, 360, 150, 17}, "TRACKBAR", "Balansz");
    button("Id3Btn", 384, "TABRIGHT");
    button("InfoBtn", 424, "TABLEFT");
    button("KilepBtn", 464, "TABRIGHT", 41);
    row("sStatusBar2", "Form1", {0, 512, 776, 24}, "");
    row("sStatusBar1", "Form1", {0, 536, 776, 22}, "");
}

void MainWindowTest::controlTable() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, look);
    QFETCH(QString, hint);
    QFETCH(int, fontPixels);
    QFETCH(bool, bold);
    AppFixture f;
    MainControls w = f.controls();
    w.form.show();
    // Looked up by object name anywhere below the form, while the parent must be the direct parent
    // widget.
    auto* control = w.form.findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(Look::of(control), look);
    QCOMPARE(control->toolTip(), hint);
    // QFontInfo gives the pixel size actually resolved, not the one asked for.
    QCOMPARE(QFontInfo(control->font()).pixelSize(), fontPixels);
    QCOMPARE(control->font().bold(), bold);
    // Only SkinButton controls have an icon, a pointing-hand cursor and a layout direction to
    // check.
    if (auto* button = qobject_cast<SkinButton*>(control)) {
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        // The tab looks put the picture on the side the table gives.
        QCOMPARE(button->layoutDirection() == Qt::RightToLeft, look == QLatin1String("TABLEFT"));
    }
}

void MainWindowTest::tabOrder() {
    AppFixture f;
    MainControls w = f.controls();
    const QStringList expected = {QStringLiteral("BejovoListBox"), QStringLiteral("TCheck"),
                                  QStringLiteral("TSort"),         QStringLiteral("KimenoListBox"),
                                  QStringLiteral("VCheck"),        QStringLiteral("VSort"),
                                  QStringLiteral("BetoltBtn"),     QStringLiteral("FileCopyBtn"),
                                  QStringLiteral("KilepBtn"),      QStringLiteral("ListaMentBtn"),
                                  QStringLiteral("ListaTorolBtn"), QStringLiteral("BeallitBtn"),
                                  QStringLiteral("PlayBtn"),       QStringLiteral("InfoBtn"),
                                  QStringLiteral("Id3Btn"),        QStringLiteral("Vol"),
                                  QStringLiteral("Bal"),           QStringLiteral("SeekBar"),
                                  QStringLiteral("EgyRB"),         QStringLiteral("MindRB")};
    QStringList order;
    // Walks the focus chain once round, starting and ending at BejovoListBox, and keeps only the
    // listed names, so panels and other widgets in the chain do not matter.
    QWidget* next = w.BejovoListBox;
    do {
        if (expected.contains(next->objectName()))
            order.append(next->objectName());
        next = next->nextInFocusChain();
    } while (next != w.BejovoListBox);
    QCOMPARE(order, expected);
}

void MainWindowTest::everySkinDrawsItsLooks() {
    AppFixture f;
    MainControls w = f.controls();
    w.form.show();
    QList<QImage> windows;
    for (QAction* item : w.PopupMenu1->actions()) {
        item->trigger();
        // The same button is grabbed in two looks under each skin.
        Look::set(w.PlayBtn, QStringLiteral("BUTTON_HUGE"));
        const QImage huge = w.PlayBtn->grab().toImage();
        Look::set(w.PlayBtn, QStringLiteral("TABRIGHT"));
        const QImage tab = w.PlayBtn->grab().toImage();
        // A running operation has to stand out: far apart in colour, not a shade off.
        const float distance = (meanColour(huge) - meanColour(tab)).length();
        QVERIFY2(distance > 60, qPrintable(item->text() + QStringLiteral(": %1").arg(distance)));
        // The lists' black text stays legible on the skin's tint.
        QVERIFY2(w.BejovoListBox->palette().color(QPalette::Base).lightness() > 170,
                 qPrintable(item->text()));
        // A picture of the whole window per skin, for the comparison below.
        windows.append(w.form.grab().toImage());
    }
    // Every pair of skins must differ in the whole window's mean colour by more than 3, so no two
    // skins are near copies; a failure names both.
    for (qsizetype i = 0; i < windows.size(); ++i)
        for (qsizetype j = i + 1; j < windows.size(); ++j)
            QVERIFY2((meanColour(windows[i]) - meanColour(windows[j])).length() > 3,
                     qPrintable(w.PopupMenu1->actions()[i]->text() + QStringLiteral(" ~ ") +
                                w.PopupMenu1->actions()[j]->text()));
}

void MainWindowTest::hintBalloon_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("shown");
    // Rows with an empty hint column use the tooltip the control already has, as in the control
    // table; BetoltBtn has none, so no balloon shows.
    QTest::newRow("check box") << "TSort"
                               << ""
                               << "Sorba rendezés";
    QTest::newRow("track bar") << "Vol"
                               << ""
                               << "Hangerő";
    QTest::newRow("long path wraps") << "ElerLabel"
                                     << "/home/anna/Zene/Kispál és a Borz/Ha az életben.mp3"
                                     << "/home/anna/Zene/Kispál és a Borz/Ha az életben.mp3";
    QTest::newRow("no hint") << "BetoltBtn"
                             << ""
                             << "";
}

void MainWindowTest::hintBalloon() {
    QFETCH(QString, control);
    QFETCH(QString, hint);
    QFETCH(QString, shown);
    AppFixture f;
    MainControls w = f.controls();
    w.form.show();
    auto* widget = w.form.findChild<QWidget*>(control);
    if (!hint.isEmpty())
        widget->setToolTip(hint);
    const QPoint pointer = widget->mapToGlobal(QPoint(5, 5));
    // The tooltip event is sent straight to the widget with its local and global pointer
    // positions, so no real hover or delay is involved.
    QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), pointer);
    QApplication::sendEvent(widget, &event);

    // One balloon, owned by the form's HintManager, is shared by every control.
    const auto* balloon = w.form.findChild<HintManager*>()->balloon();
    QCOMPARE(balloon->isVisible(), !shown.isEmpty());
    if (shown.isEmpty())
        return;
    QCOMPARE(balloon->text(), shown);
    QCOMPARE(Look::of(balloon), QStringLiteral("HINT"));
    QCOMPARE(QFontInfo(balloon->font()).pixelSize(), 11);
    QCOMPARE(balloon->palette().color(QPalette::WindowText), QColor(Qt::black));
    // The width is capped at 125 pixels, so longer text has to wrap.
    QVERIFY(balloon->width() <= 125);
    // Up and to the right of the pointer, with the whole text inside.
    QVERIFY(balloon->geometry().bottom() < pointer.y());
    QVERIFY(balloon->geometry().left() > pointer.x());
    QVERIFY(balloon->height() >= balloon->heightForWidth(balloon->width()));
    // A hint over 30 characters, as in the long path row, must take more than two text lines of
    // height.
    if (shown.size() > 30)
        QVERIFY(balloon->height() > 2 * balloon->fontMetrics().height());
    // Pressing a mouse button puts it away.
    QTest::mousePress(w.BejovoListBox->viewport(), Qt::LeftButton);
    QVERIFY(!balloon->isVisible());
}

void MainWindowTest::shortHintsShowWholeOnOneLine_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    QTest::newRow("Sorba rendezés") << "TSort"
                                    << "Sorba rendezés";
    QTest::newRow("Hangerő") << "Vol"
                             << "Hangerő";
    QTest::newRow("Bal 70 %") << "Bal"
                              << "Bal 70 %";
    QTest::newRow("Jobb 100 %") << "Bal"
                                << "Jobb 100 %";
}

// Every skin: the balloon shows as many text pixels as the same text drawn with room to spare,
// on one line (neither a letter cut off nor a word wrapped).
void MainWindowTest::shortHintsShowWholeOnOneLine() {
    QFETCH(QString, control);
    QFETCH(QString, hint);
    AppFixture f;
    MainControls w = f.controls();
    w.form.show();
    auto* widget = w.form.findChild<QWidget*>(control);
    widget->setToolTip(hint);
    QLabel* balloon = w.form.findChild<HintManager*>()->balloon();
    for (QAction* skin : w.PopupMenu1->actions()) {
        // Each skin is applied before the event, so the balloon is laid out under that skin.
        skin->trigger();
        QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(widget, &event);
        // The reference label has the balloon's font, the HINT look and 40 pixels of spare width,
        // so nothing in it is cut off or wrapped.
        QLabel roomy(hint);
        roomy.setFont(balloon->font());
        Look::set(&roomy, Look::kHint);
        roomy.ensurePolished();
        roomy.resize(roomy.sizeHint() + QSize(40, 0));
        const Ink shown = inkOf(*balloon);
        // One line of ink, and as many dark pixels as the roomy label, show the text is whole.
        QCOMPARE(shown.lines, 1);
        QCOMPARE(shown.pixels, inkOf(roomy).pixels);
    }
}

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
