/*
 * Tests the TForm7 folder picker. Each way of answering (Enter, Esc, a double click or a close
 * from the window system) must hide the picker, leave the focus on the folder tree, and return the
 * selected folder's path. Only Esc and the close count as cancelled. A second pick with no new
 * selection must return the folder accepted the first time.
 */
#include "copy/TForm7.h"
#include "lists/FolderTree.h"
#include "support/TempDir.h"
#include "support/WhenModal.h"

#include <QApplication>
#include <QTest>

class CopyPickerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answers_data();
    void answers();
    void keepsTheLastFolder();
};

void CopyPickerTest::answers_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("Enter") << QStringLiteral("enter") << false;
    QTest::newRow("Esc") << QStringLiteral("esc") << true;
    QTest::newRow("double click") << QStringLiteral("double click") << false;
    QTest::newRow("closed by the window system") << QStringLiteral("close") << true;
}

void CopyPickerTest::answers() {
    QFETCH(QString, how);
    QFETCH(bool, cancelled);
    TempDir dir;
    TForm7 picker(nullptr);
    QWidget* focus = nullptr;
    // Checked after pick(): a failed check in here would leave the picker open.
    whenModal([&](QWidget* modal) {
        FolderTree* tree = picker.KonyvtarCopy;
        tree->selectPath(dir.path());
        // The focus is recorded only once the window is active. Otherwise it stays null and the
        // focus check fails.
        if (QTest::qWaitForWindowActive(modal))
            focus = QApplication::focusWidget();
        if (how == QLatin1String("enter"))
            QTest::keyClick(tree, Qt::Key_Return);
        else if (how == QLatin1String("esc"))
            QTest::keyClick(tree, Qt::Key_Escape);
        else if (how == QLatin1String("close"))
            picker.close();
        else
            QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {},
                               tree->visualItemRect(tree->currentItem()).center());
    });
    const FolderPicker::Choice choice = picker.pick();
    QVERIFY(!picker.isVisible());
    QCOMPARE(focus, picker.KonyvtarCopy);
    QCOMPARE(choice.cancelled, cancelled);
    QCOMPARE(choice.path, dir.path());
}

void CopyPickerTest::keepsTheLastFolder() {
    TempDir dir;
    TForm7 picker(nullptr);
    whenModal([&](QWidget*) {
        picker.KonyvtarCopy->selectPath(dir.path());
        QTest::keyClick(picker.KonyvtarCopy, Qt::Key_Return);
    });
    picker.pick();
    // No selectPath here: Return accepts whatever folder the picker kept from the previous pick.
    whenModal([&](QWidget*) { QTest::keyClick(picker.KonyvtarCopy, Qt::Key_Return); });
    const FolderPicker::Choice again = picker.pick();
    QVERIFY(!again.cancelled);
    QCOMPARE(again.path, dir.path());
}

QTEST_MAIN(CopyPickerTest)
#include "tst_copypicker.moc"
