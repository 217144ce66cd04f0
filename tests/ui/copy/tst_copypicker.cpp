/*
 * Drives TForm7's copy picker modally through each way of answering it: Enter, Esc, a double click
 * and a close by the window system. It then checks the Choice that pick() returns. Only Esc and
 * close count as cancelled, the path is the folder in the tree in each case, focus is in
 * KonyvtarCopy and the window is hidden afterwards. A second test checks that a later pick()
 * confirmed without a new selection returns the folder chosen before.
 */
#include "copy/TForm7.h"
#include "lists/FolderTree.h"
#include "support/PickerAnswer.h"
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
    PickerAnswer answer;
    answerPicker(picker, picker.KonyvtarCopy, dir.path(), how, answer);
    const FolderPicker::Choice choice = picker.pick();
    QVERIFY(!picker.isVisible());
    QCOMPARE(answer.focus, picker.KonyvtarCopy);
    QCOMPARE(choice.cancelled, cancelled);
    // Even a cancelled choice carries the folder the tree was on.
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
    // Return only; the tree has to still be on the folder from the first pick.
    whenModal([&](QWidget*) { QTest::keyClick(picker.KonyvtarCopy, Qt::Key_Return); });
    const FolderPicker::Choice again = picker.pick();
    QVERIFY(!again.cancelled);
    QCOMPARE(again.path, dir.path());
}

QTEST_MAIN(CopyPickerTest)
#include "tst_copypicker.moc"
