/*
 * Wraps a SongListModel in a single-selection, non-editable list view and turns mouse, key and
 * drop events into signals for other code. A drag carries only the dragged row number. Line drops
 * and file-manager drops are switched on separately. The move and drop handlers check for files
 * first, so a file drop is taken even when line drops are off.
 */
#include "lists/SongListBox.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

namespace {
// The MIME type of a line drag. Its payload is the source row as decimal text, such as "5", or
// "-1" when nothing is selected.
const QString kDragType = QStringLiteral("application/x-zenerosta-line");
}

SongListBox::SongListBox(QWidget* parent) : QListView(parent), model_(this) {
    setModel(&model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
}

int SongListBox::itemIndex() const {
    const QModelIndex current = currentIndex();
    // A current index that is not selected, for example after selectionModel()->clear(), counts as
    // no selection.
    return current.isValid() && selectionModel()->isSelected(current) ? current.row() : -1;
}

void SongListBox::setItemIndex(int row) {
    // Any out-of-range row, -1 included, clears the selection instead, so setSorted can pass on -1
    // when nothing was selected.
    if (row < 0 || row >= count()) {
        selectionModel()->clear();
        return;
    }
    setCurrentIndex(model_.index(row));
}

void SongListBox::setSorted(bool sorted) {
    // Keeps the row number, not the line: after a sort, row 2 may hold a different line.
    const int row = itemIndex();
    model_.setSorted(sorted);
    setItemIndex(row);
}

void SongListBox::setAcceptsDrops(bool accepts) {
    acceptsDrops_ = accepts;
    setAcceptDrops(accepts);
    viewport()->setAcceptDrops(accepts);
    // When drops are off, DragOnly keeps this box a drag source.
    setDragDropMode(accepts ? QAbstractItemView::DragDrop : QAbstractItemView::DragOnly);
}

void SongListBox::setAcceptsFileDrops(bool accepts) {
    acceptsFiles_ = accepts;
    // Turning file drops off leaves drop acceptance as it is, since line drops may still need it.
    if (accepts) {
        setAcceptDrops(true);
        viewport()->setAcceptDrops(true);
    }
}

void SongListBox::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
    // Only a left-button release over a row counts; releasing on empty space emits nothing.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        Q_EMIT userClicked();
}

void SongListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    Q_EMIT userDoubleClicked();
}

void SongListBox::keyPressEvent(QKeyEvent* event) {
    // A consumed key skips the default handling and emits no click.
    if (keyHandler && keyHandler(event))
        return;
    const int before = itemIndex();
    QListView::keyPressEvent(event);
    // A key that changes the selected row, such as an arrow key, counts as a click.
    if (itemIndex() != before)
        Q_EMIT userClicked();
}

void SongListBox::startDrag(Qt::DropActions) {
    auto* mime = new QMimeData;
    mime->setData(kDragType, QByteArray::number(itemIndex()));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    // exec blocks until the drag is over, so dragEnded follows any drop handled by the target.
    drag->exec(Qt::CopyAction);
    Q_EMIT dragEnded();
}

// A file manager offers its files as a list of URLs.
bool SongListBox::takesFiles(const QDropEvent* event) const {
    return acceptsFiles_ && event->mimeData()->hasUrls();
}

void SongListBox::dragEnterEvent(QDragEnterEvent* event) {
    if (acceptsDrops_ || takesFiles(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void SongListBox::dragMoveEvent(QDragMoveEvent* event) {
    if (takesFiles(event)) {
        event->acceptProposedAction();
        return;
    }
    // dragMovedOver is emitted on each move of a line drag over a box that accepts line drops.
    if (!acceptsDrops_) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    Q_EMIT dragMovedOver();
}

void SongListBox::dropEvent(QDropEvent* event) {
    if (takesFiles(event)) {
        event->acceptProposedAction();
        QStringList paths;
        // URLs that are not local files are left out, so paths may be empty.
        for (const QUrl& url : event->mimeData()->urls())
            if (url.isLocalFile())
                paths.append(url.toLocalFile());
        Q_EMIT filesDropped(paths);
        return;
    }
    if (!acceptsDrops_) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    Q_EMIT dropped();
}
