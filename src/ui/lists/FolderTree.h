#pragma once

#include <QFileIconProvider>
#include <QFileSystemWatcher>
#include <QTreeWidget>
#include <string>

// A tree of the file system's folders, hidden ones included, whose top level is the root "/" and
// the user's home. Folders are listed when their node is expanded, and listed again on every
// later expansion and whenever an open folder changes on disk. Paths are kept as raw bytes: folder
// names need not be valid UTF-8, and a picked folder must still be found again.
class FolderTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit FolderTree(QWidget* parent);

    // The selected folder's path; empty when no folder is selected.
    std::string selectedPath() const;
    // Opens the tree down to folder and selects it; false (selection unchanged) when the folder
    // is not below one of the top-level folders.
    bool selectPath(const std::string& folder);

Q_SIGNALS:
    void enterPressed();
    void escapePressed();
    void userDoubleClicked(); // a double click anywhere in the tree

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QTreeWidgetItem* addTopFolder(const std::string& path, const QIcon& icon);
    QTreeWidgetItem* newFolderItem(const std::string& path, const std::string& name);
    void listFolders(QTreeWidgetItem* item);
    void folderChanged(const QString& folder);

    QFileIconProvider icons_;
    QFileSystemWatcher watcher_;
};
