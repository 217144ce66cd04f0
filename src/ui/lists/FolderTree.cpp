/*
 * A lazily filled tree of folders with two roots, / and the home folder, each node keeping its
 * path's raw bytes under PathRole next to the decoded text it shows. Expanding a node lists its
 * subfolders and starts watching that folder; collapsing stops watching, and a change the watcher
 * reports re-merges the listing of each open node with that path. selectPath walks down from the
 * longest matching root, opening one level at a time, and making any node current also expands it.
 * Return, Enter, Escape and double clicks become signals for the dialog that owns the tree.
 */
#include "lists/FolderTree.h"

#include "lists/LineOrder.h"
#include "widgets/Fonts.h"
#include "widgets/Look.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

// Holds the path's raw bytes, apart from the decoded text the node shows.
constexpr int PathRole = Qt::UserRole;

std::string pathOf(const QTreeWidgetItem* item) {
    return item->data(0, PathRole).toByteArray().toStdString();
}

std::string childPath(const std::string& folder, const std::string& name) {
    // Avoids a double slash under the root: ("/", "usr") gives /usr, ("/usr", "lib") gives
    // /usr/lib.
    return folder.ends_with('/') ? folder + name : folder + '/' + name;
}

// Letter case ignored, with a byte tie-break so that every two names have one order.
bool nameLess(const std::string& a, const std::string& b) {
    if (LineLessIgnoringCase(a, b))
        return true;
    // When neither name is less ignoring case, byte order decides, so two names differing only in
    // case still sort one way.
    return !LineLessIgnoringCase(b, a) && a < b;
}

// The names of the folders in folder, links to folders included; none when it cannot be read.
std::vector<std::string> subfolderNames(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    // Folders that may not be read are skipped; an error opening or advancing ends the listing
    // with what was gathered so far.
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code statError;
        // is_directory follows symbolic links, which is how links to folders get in; an entry that
        // cannot be checked is left out.
        if (it->is_directory(statError))
            names.push_back(it->path().filename().native());
    }
    // Sorted by the same order listFolders merges by, which its single pass needs.
    std::sort(names.begin(), names.end(), nameLess);
    return names;
}

std::string withoutTrailingSlash(std::string path) {
    // Keeps a lone slash: /home/u// becomes /home/u, and / stays /.
    while (path.size() > 1 && path.ends_with('/'))
        path.pop_back();
    return path;
}

bool isInside(const std::string& folder, const std::string& top) {
    // The root holds every absolute path.
    if (top == "/")
        return folder.starts_with('/');
    // The character after the prefix must be a slash, so /home/uu is not inside /home/u.
    return folder == top || (folder.starts_with(top) && folder[top.size()] == '/');
}

} // namespace

FolderTree::FolderTree(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIndentation(19);
    setFont(Fonts::msSansSerif(16, true));
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(211, 182, 129));
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    setCursor(Qt::PointingHandCursor);
    Look::set(this, Look::kEdit);

    addTopFolder("/", icons_.icon(QFileIconProvider::Drive));
    const std::string home =
        withoutTrailingSlash(QFile::encodeName(QDir::homePath()).toStdString());
    // Home gets a root of its own unless it is / itself.
    if (home != "/")
        addTopFolder(home, icons_.icon(QFileInfo(QDir::homePath())));

    // Lists on every expand, so a reopened node shows the folders as they are now.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        listFolders(item);
        watcher_.addPath(QFile::decodeName(item->data(0, PathRole).toByteArray()));
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        watcher_.removePath(QFile::decodeName(item->data(0, PathRole).toByteArray()));
    });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FolderTree::folderChanged);
    // Making a node current expands it, which lists it through itemExpanded.
    connect(this, &QTreeWidget::currentItemChanged, this, [](QTreeWidgetItem* current) {
        if (current)
            current->setExpanded(true);
    });
}

std::string FolderTree::selectedPath() const {
    const QTreeWidgetItem* item = currentItem();
    // A current node that is not selected gives an empty path, which the dialog treats as no
    // choice.
    return item && item->isSelected() ? pathOf(item) : std::string();
}

bool FolderTree::selectPath(const std::string& folder) {
    const std::string target = withoutTrailingSlash(folder);
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = topLevelItem(i);
        // The longest top folder wins, so a folder in the home is found below the home node.
        if (isInside(target, pathOf(top)) && (!item || pathOf(top).size() > pathOf(item).size()))
            item = top;
    }
    // Each round goes one level deeper; a folder missing on the way ends the walk with null and a
    // false result.
    while (item && pathOf(item) != target) {
        if (item->isExpanded())
            listFolders(item); // expanding lists a folder, an open one is listed anew here
        else
            item->setExpanded(true);
        const std::string here = pathOf(item);
        // Where the next name starts: right after the root's slash, else after the current path
        // and its slash; with here /home/u and target /home/u/Music/Pop, start is 8 and the name
        // taken is Music.
        const std::size_t start = here == "/" ? 1 : here.size() + 1;
        const std::string next =
            childPath(here, target.substr(start, target.find('/', start) - start));
        QTreeWidgetItem* found = nullptr;
        for (int i = 0; i < item->childCount() && !found; ++i)
            if (pathOf(item->child(i)) == next)
                found = item->child(i);
        item = found;
    }
    if (!item)
        return false;
    setCurrentItem(item);
    scrollToItem(item);
    return true;
}

void FolderTree::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return and Enter are not passed to the base class, so its own handling of them does not
        // run.
        Q_EMIT enterPressed();
        break;
    case Qt::Key_Escape:
        Q_EMIT escapePressed();
        break;
    default:
        QTreeWidget::keyPressEvent(event);
    }
}

void FolderTree::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidget::mouseDoubleClickEvent(event);
    Q_EMIT userDoubleClicked();
}

QTreeWidgetItem* FolderTree::addTopFolder(const std::string& path, const QIcon& icon) {
    auto* item = new QTreeWidgetItem(this);
    // The shown text is decoded; the path role keeps the exact bytes.
    item->setText(0, QFile::decodeName(QByteArray::fromStdString(path)));
    item->setData(0, PathRole, QByteArray::fromStdString(path));
    item->setIcon(0, icon);
    // The arrow is shown before any listing, so a node not yet listed can still be opened.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

QTreeWidgetItem* FolderTree::newFolderItem(const std::string& path, const std::string& name) {
    // Made without a parent; listFolders inserts it at its sorted row.
    auto* item = new QTreeWidgetItem;
    item->setText(0, QFile::decodeName(QByteArray::fromStdString(name)));
    item->setData(0, PathRole, QByteArray::fromStdString(path));
    item->setIcon(0, icons_.icon(QFileIconProvider::Folder));
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

// Merges the folder's current subfolders into the node: nodes of folders still there keep their
// own open subtrees, vanished ones go, new ones come in at their sorted place.
void FolderTree::listFolders(QTreeWidgetItem* item) {
    const std::string folder = pathOf(item);
    const std::vector<std::string> names = subfolderNames(folder);
    const auto nameAt = [&](int row) {
        const std::string path = pathOf(item->child(row));
        // The child's name is taken from its stored path, after the last slash.
        return path.substr(path.rfind('/') + 1);
    };
    // row walks the children in step with names, both in nameLess order, so one pass is enough.
    // E.g. children [a, c] and names [b, c]: a is less than b and is deleted, b is inserted at row
    // 0, then c matches and keeps its subtree, giving [b, c].
    int row = 0;
    for (const std::string& name : names) {
        while (row < item->childCount() && nameLess(nameAt(row), name))
            delete item->takeChild(row);
        if (row >= item->childCount() || nameAt(row) != name)
            item->insertChild(row, newFolderItem(childPath(folder, name), name));
        ++row;
    }
    // Children left past the last current name are folders that are gone.
    while (row < item->childCount())
        delete item->takeChild(row);
    // A folder without subfolders loses its expand arrow.
    item->setChildIndicatorPolicy(names.empty() ? QTreeWidgetItem::DontShowIndicator
                                                : QTreeWidgetItem::ShowIndicator);
}

void FolderTree::folderChanged(const QString& folder) {
    const std::string path = QFile::encodeName(folder).toStdString();
    // Every open node with that path is relisted; one folder can be open twice, once under / and
    // once under the home root.
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if ((*it)->isExpanded() && pathOf(*it) == path)
            listFolders(*it);
}
