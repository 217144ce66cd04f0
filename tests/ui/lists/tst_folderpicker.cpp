/*
 * Drives the two folder-picker windows through a modal pick, once per data row. Each row carries
 * the window's object name and its tree's object name. makePicker builds the window from the first
 * name, and findChild finds the tree by the second. answerPicker or whenModal sets up what happens
 * once the picker is shown; pick() then runs it and returns a Choice holding cancelled and path.
 * cleanup empties the application style sheet after every row, so a skin set in tealInEverySkin
 * does not carry over into later rows.
 */
#include "app/SkinManager.h"
#include "copy/TForm7.h"
#include "lists/FolderTree.h"
#include "lists/TForm3.h"
#include "support/PickerAnswer.h"
#include "support/TempDir.h"
#include "support/WhenModal.h"

#include <QApplication>
#include <QTest>
#include <memory>

namespace {

// The two folder-picker windows, by the object names of the window and of its tree.
struct Window {
    const char* name;
    const char* tree;
};
constexpr Window kWindows[] = {{"Form3", "Konyvtar"}, {"Form7", "KonyvtarCopy"}};

// Any name but "Form3" builds a TForm7, so rows must use only the two names in kWindows.
std::unique_ptr<FolderPickerDialog> makePicker(const QString& window) {
    if (window == QLatin1String("Form3"))
        return std::make_unique<TForm3>(nullptr);
    return std::make_unique<TForm7>(nullptr);
}

void addWindowColumns() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("treeName");
}

// A row for the window, named after it and the case.
QTestData& addRow(const Window& window, const char* name) {
    // The row is named "<window>: <case>", for example "Form7: Esc". It starts with the window and
    // tree columns that addWindowColumns declared, in that order.
    return QTest::addRow("%s: %s", window.name, name)
           << QString::fromLatin1(window.name) << QString::fromLatin1(window.tree);
}

} // namespace

// Every case runs for both windows, each found by the names the windows keep.
class FolderPickerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void answers_data();
    void answers();
    void keepsTheLastFolderAndMayDeliverNone_data();
    void keepsTheLastFolderAndMayDeliverNone();
    void tealInEverySkin_data();
    void tealInEverySkin();
};

void FolderPickerTest::cleanup() {
    qApp->setStyleSheet({});
}

// Four ways of ending each window, each with whether the choice counts as cancelled: Enter and
// double click accept, while Esc and a window-system close cancel.
void FolderPickerTest::answers_data() {
    addWindowColumns();
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("cancelled");
    for (const Window& window : kWindows) {
        addRow(window, "Enter") << QStringLiteral("enter") << false;
        addRow(window, "Esc") << QStringLiteral("esc") << true;
        addRow(window, "double click") << QStringLiteral("double click") << false;
        addRow(window, "closed by the window system") << QStringLiteral("close") << true;
    }
}

void FolderPickerTest::answers() {
    QFETCH(QString, window);
    QFETCH(QString, treeName);
    QFETCH(QString, how);
    QFETCH(bool, cancelled);
    TempDir dir;
    const auto picker = makePicker(window);
    QCOMPARE(picker->objectName(), window);
    auto* tree = picker->findChild<FolderTree*>(treeName);
    QVERIFY(tree);
    PickerAnswer answer;
    // how is one of "enter", "esc", "double click" or "close", as the data rows spell them, and
    // answer is filled in while the picker is up.
    answerPicker(*picker, tree, dir.path(), how, answer);
    const FolderPicker::Choice choice = picker->pick();
    QVERIFY(!picker->isVisible());
    QVERIFY(answer.selected);
    QCOMPARE(answer.focus, tree);
    QCOMPARE(choice.cancelled, cancelled);
    // Even the cancelled rows expect the temporary folder as the path, so cancelling does not
    // empty the choice.
    QCOMPARE(choice.path, dir.path());
}

void FolderPickerTest::keepsTheLastFolderAndMayDeliverNone_data() {
    addWindowColumns();
    for (const Window& window : kWindows)
        addRow(window, "three picks");
}

void FolderPickerTest::keepsTheLastFolderAndMayDeliverNone() {
    QFETCH(QString, window);
    QFETCH(QString, treeName);
    TempDir dir;
    const auto picker = makePicker(window);
    auto* tree = picker->findChild<FolderTree*>(treeName);
    QVERIFY(tree);
    // The first showing opens at a folder (the music folder or home), which Enter picks.
    whenModal([](QWidget* modal) { QTest::keyClick(modal->focusWidget(), Qt::Key_Return); });
    QVERIFY(!picker->pick().path.empty());

    // The second pick moves the selection to the temporary folder and accepts it.
    whenModal([&](QWidget*) {
        tree->selectPath(dir.path());
        QTest::keyClick(tree, Qt::Key_Return);
    });
    picker->pick();
    // The third pick only presses Enter and must get the same folder back, not cancelled, so the
    // picker keeps its last folder between showings.
    whenModal([&](QWidget*) { QTest::keyClick(tree, Qt::Key_Return); });
    const FolderPicker::Choice again = picker->pick();
    QVERIFY(!again.cancelled);
    QCOMPARE(again.path, dir.path());

    // With nothing selected, Enter delivers an empty path.
    whenModal([&](QWidget*) {
        tree->clearSelection();
        QTest::keyClick(tree, Qt::Key_Return);
    });
    QCOMPARE(picker->pick().path, std::string());
}

void FolderPickerTest::tealInEverySkin_data() {
    addWindowColumns();
    QTest::addColumn<QString>("skin");
    // One row per window and skin name, with the skin name also naming the row.
    for (const Window& window : kWindows)
        for (const QString& skin : SkinManager::skinNames())
            addRow(window, qPrintable(skin)) << skin;
}

void FolderPickerTest::tealInEverySkin() {
    QFETCH(QString, window);
    QFETCH(QString, skin);
    const auto picker = makePicker(window);
    qApp->setStyleSheet(SkinManager::styleSheet(skin));
    // Below the tree only the window's own background shows.
    const QImage image = picker->grab().toImage();
    // Samples the pixel 4 in from the left and 6 up from the bottom and expects teal, 0,128,128,
    // whatever skin the style sheet sets.
    QCOMPARE(image.pixelColor(4, image.height() - 6), QColor(0, 128, 128));
}

QTEST_MAIN(FolderPickerTest)
#include "tst_folderpicker.moc"
