#pragma once

#include "lists/SongListModel.h"

#include <QListView>
#include <QStringList>
#include <functional>

// A list box of list lines with single selection and automatic drag: a drag starts once the
// pointer has moved the application's start-drag distance with the left button held.
class SongListBox : public QListView {
    Q_OBJECT
public:
    explicit SongListBox(QWidget* parent);

    SongListModel& lines() { return model_; }
    const SongListModel& lines() const { return model_; }
    int count() const { return model_.count(); }

    // The selected line's index, -1 when none. Setting it runs no click handler.
    int itemIndex() const;
    void setItemIndex(int row);
    // Sorting on or off keeps the index of the selected line.
    void setSorted(bool sorted);

    // Accept drops from any list box (the selection does).
    void setAcceptsDrops(bool accepts);
    // Accept files and folders dropped from a file manager (the full list does).
    void setAcceptsFileDrops(bool accepts);
    // Called before the list's own key handling; returning true consumes the key.
    std::function<bool(QKeyEvent*)> keyHandler;

Q_SIGNALS:
    void userClicked();       // the user changed or clicked the selected line
    void userDoubleClicked(); // a double click anywhere in the list box
    void dragMovedOver();     // a drag moves over this list box
    void dropped();           // something was dropped on this list box
    void dragEnded();         // a drag that started here has ended, dropped or not
    void filesDropped(const QStringList& paths); // local files or folders were dropped here

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool takesFiles(const QDropEvent* event) const;

    SongListModel model_;
    bool acceptsDrops_ = false;
    bool acceptsFiles_ = false;
};
