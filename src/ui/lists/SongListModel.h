#pragma once

#include <QAbstractListModel>
#include <string>
#include <vector>

// The lines of one list box. A list line is UTF-8 label text padded to 150 characters followed by
// the file's path bytes; the model is the only store of the list while the program runs.
// While sorted, lines stand in ascending order with letter case ignored and new lines go to their
// sorted place.
class SongListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Lines can be dragged: the views start a drag from a pressed line.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int count() const { return static_cast<int>(lines_.size()); }
    const std::string& line(int row) const { return lines_.at(static_cast<std::size_t>(row)); }
    const std::vector<std::string>& lines() const { return lines_; }

    // Adds one line at the end (at its sorted place while sorted); returns its row.
    int add(std::string line);
    // Adds many lines in one step, keeping their order (sorting once while sorted).
    void addAll(std::vector<std::string> lines);
    void replaceAll(std::vector<std::string> lines);
    void removeAt(int row);
    void swapRows(int a, int b);
    void clear();

    bool sorted() const { return sorted_; }
    // Turning sorting on sorts the lines at once; turning it off keeps their order.
    void setSorted(bool sorted);

private:
    void sortLines();

    std::vector<std::string> lines_;
    bool sorted_ = false;
};
