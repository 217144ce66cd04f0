/*
 * Checks FolderTree on real folders made in a temporary directory. Each test builds its own tree
 * and reaches folders through selectPath, which opens the nodes down to a folder and makes it
 * current, or returns false for a folder it cannot show. selectedPath gives the current node's
 * path back as bytes. openAt wraps these two calls, and childNames reads a node's children by
 * their column-0 text so the shown names can be compared.
 */
#include "lists/FolderTree.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

QStringList childNames(const QTreeWidgetItem* item) {
    QStringList names;
    for (int i = 0; i < item->childCount(); ++i)
        names.append(item->child(i)->text(0));
    return names;
}

// The tree opened down to folder, which is then the selected node.
QTreeWidgetItem* openAt(FolderTree& tree, const std::string& folder) {
    // A null result lets the caller's QVERIFY fail instead of reading an item that selectPath did
    // not set.
    if (!tree.selectPath(folder))
        return nullptr;
    return tree.currentItem();
}

} // namespace

class FolderTreeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void topLevelIsRootAndHome();
    void showsFoldersOnlyHiddenAndLinksIncluded();
    void followsChangesOnDiskWhenOpenedAgain();
    void keepsPathBytesThatAreNotUtf8();
    void unknownFolderKeepsSelection();
    void keysAndDoubleClickSignal();
};

void FolderTreeTest::topLevelIsRootAndHome() {
    FolderTree tree(nullptr);
    QCOMPARE(tree.topLevelItemCount(), 2);
    QCOMPARE(tree.topLevelItem(0)->text(0), QStringLiteral("/"));
    QCOMPARE(tree.topLevelItem(1)->text(0), QDir::homePath());
    QVERIFY(tree.selectedPath().empty());

    // A folder in the home opens below the home node, not below "/".
    TempDir dir;
    const std::string home = QFile::encodeName(QDir::homePath()).toStdString();
    // The folder is named after the temporary directory's last path component, so its name is
    // unique in the home folder.
    const std::string inHome = home + "/" + fs::path(dir.path()).filename().string();
    fs::create_directory(inHome);
    QTreeWidgetItem* item = openAt(tree, inHome);
    // Removed before the checks, since a failing QVERIFY returns at once and would leave the
    // folder behind in the home folder.
    fs::remove(inHome);
    QVERIFY(item);
    // Expected under the home node, top-level item 1, even though the path also lies under "/".
    QCOMPARE(item->parent(), tree.topLevelItem(1));
    QCOMPARE(tree.selectedPath(), inHome);
}

void FolderTreeTest::showsFoldersOnlyHiddenAndLinksIncluded() {
    TempDir dir;
    for (const char* folder : {"b", ".hidden", "A", "c/deeper"})
        fs::create_directories(dir.file(folder));
    dir.write("song.mp3", "x");
    fs::create_directory_symlink(dir.file("b"), dir.file("link"));
    // b/loop points back at the temporary directory itself, making a cycle.
    fs::create_directory_symlink(dir.path(), dir.file("b/loop"));

    FolderTree tree(nullptr);
    QTreeWidgetItem* item = openAt(tree, dir.path());
    QVERIFY(item);
    QVERIFY2(item->isExpanded(), "selecting a node expands it");
    // song.mp3 is left out as a file, while the hidden folder and the link to b are listed with
    // the other folders.
    QCOMPARE(childNames(item),
             QStringList({QStringLiteral(".hidden"), QStringLiteral("A"), QStringLiteral("b"),
                          QStringLiteral("c"), QStringLiteral("link")}));
    // A link back up the tree is just one more node to open.
    QTreeWidgetItem* loop = openAt(tree, dir.file("b/loop"));
    QVERIFY(loop);
    // The loop node lists the temporary directory's five folders again. Its path stays the link's
    // path, not the directory it points to.
    QCOMPARE(childNames(loop).size(), 5);
    QCOMPARE(tree.selectedPath(), dir.file("b/loop"));
}

void FolderTreeTest::followsChangesOnDiskWhenOpenedAgain() {
    TempDir dir;
    for (const char* folder : {"keep/inner", "gone"})
        fs::create_directories(dir.file(folder));
    FolderTree tree(nullptr);
    QTreeWidgetItem* keepInner = openAt(tree, dir.file("keep/inner"));
    QVERIFY(keepInner);
    // keepInner's grandparent is the node of the temporary directory.
    QTreeWidgetItem* top = keepInner->parent()->parent();

    fs::remove(dir.file("gone"));
    fs::create_directory(dir.file("new"));
    // Collapsing and expanding again rereads the folder: gone disappears, new appears, and the
    // current node keeps the same item object.
    top->setExpanded(false);
    top->setExpanded(true);

    QCOMPARE(childNames(top), QStringList({QStringLiteral("keep"), QStringLiteral("new")}));
    QVERIFY2(tree.currentItem() == keepInner, "an open node that is still there stays");
    QCOMPARE(tree.selectedPath(), dir.file("keep/inner"));

    // An open folder follows the disk without being opened again.
    fs::create_directory(dir.file("keep/later"));
    // QTRY_COMPARE runs the event loop and retries until the keep node shows later or its default
    // timeout passes.
    QTRY_COMPARE(childNames(keepInner->parent()),
                 QStringList({QStringLiteral("inner"), QStringLiteral("later")}));
}

void FolderTreeTest::keepsPathBytesThatAreNotUtf8() {
    TempDir dir;
    const std::string latin2 = dir.file("K\xF6nyvt\xE1r"); // Windows-1250 bytes, not UTF-8
    fs::create_directory(latin2);
    FolderTree tree(nullptr);
    QVERIFY(openAt(tree, latin2));
    QCOMPARE(tree.selectedPath(), latin2);
}

void FolderTreeTest::unknownFolderKeepsSelection() {
    TempDir dir;
    FolderTree tree(nullptr);
    QVERIFY(tree.selectPath(dir.path()));
    // Both a missing folder and a relative path are refused.
    QVERIFY(!tree.selectPath(dir.file("missing")));
    QVERIFY(!tree.selectPath("relative/path"));
    QCOMPARE(tree.selectedPath(), dir.path());
}

void FolderTreeTest::keysAndDoubleClickSignal() {
    FolderTree tree(nullptr);
    QSignalSpy enter(&tree, &FolderTree::enterPressed);
    QSignalSpy escape(&tree, &FolderTree::escapePressed);
    QSignalSpy doubleClick(&tree, &FolderTree::userDoubleClicked);
    // Makes "/" current so the key presses land on a node.
    tree.setCurrentItem(tree.topLevelItem(0));
    QTest::keyClick(&tree, Qt::Key_Return);
    // Return and keypad Enter each count as an Enter press, two in all.
    QTest::keyClick(&tree, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(&tree, Qt::Key_Escape);
    QTest::keyClick(&tree, Qt::Key_Down); // other keys move through the tree
    QCOMPARE(enter.count(), 2);
    QCOMPARE(escape.count(), 1);
    // Down moved to a child of "/", so making "/" current had opened it.
    QCOMPARE(tree.currentItem()->parent(), tree.topLevelItem(0));

    // The tree is resized so the first row has room on the viewport; the double click goes to that
    // row's centre in viewport coordinates.
    tree.resize(300, 300);
    const QRect row = tree.visualItemRect(tree.topLevelItem(0));
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(doubleClick.count(), 1);
}

QTEST_MAIN(FolderTreeTest)
#include "tst_foldertree.moc"
