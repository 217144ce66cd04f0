/*
 * Keeps list lines in a vector and offers them to views as a flat model of display text. With
 * sorting on, add inserts at the case-ignoring position and bulk loads re-sort the whole list.
 * Each change runs between the matching begin and end notifications, so attached views stay in
 * step. swapRows only reports changed data.
 */
#include "lists/SongListModel.h"

#include "lists/LineOrder.h"

#include <algorithm>

int SongListModel::rowCount(const QModelIndex& parent) const {
    // A flat list has rows only under the root; any valid parent has none.
    return parent.isValid() ? 0 : count();
}

QVariant SongListModel::data(const QModelIndex& index, int role) const {
    // Only display text is served, and a row past the end gives an empty variant.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= count())
        return {};
    // Lines are read as UTF-8 for display.
    return QString::fromStdString(line(index.row()));
}

Qt::ItemFlags SongListModel::flags(const QModelIndex& index) const {
    return QAbstractListModel::flags(index) | Qt::ItemIsDragEnabled;
}

int SongListModel::add(std::string line) {
    auto at = lines_.end();
    // upper_bound places a new line after every line that compares equal to it, so a line equal to
    // three others becomes the fourth of them.
    if (sorted_)
        at = std::upper_bound(
            lines_.begin(), lines_.end(), line,
            [](const std::string& a, const std::string& b) { return LineLessIgnoringCase(a, b); });
    const int row = static_cast<int>(at - lines_.begin());
    beginInsertRows({}, row, row);
    lines_.insert(at, std::move(line));
    endInsertRows();
    return row;
}

void SongListModel::addAll(std::vector<std::string> lines) {
    // An empty batch skips the model reset entirely.
    if (lines.empty())
        return;
    beginResetModel();
    lines_.reserve(lines_.size() + lines.size());
    std::move(lines.begin(), lines.end(), std::back_inserter(lines_));
    // The appended lines sit at the end, so the whole list is sorted again.
    if (sorted_)
        sortLines();
    endResetModel();
}

void SongListModel::replaceAll(std::vector<std::string> lines) {
    beginResetModel();
    lines_ = std::move(lines);
    if (sorted_)
        sortLines();
    endResetModel();
}

// row must be in range; nothing here checks it.
void SongListModel::removeAt(int row) {
    beginRemoveRows({}, row, row);
    lines_.erase(lines_.begin() + row);
    endRemoveRows();
}

void SongListModel::swapRows(int a, int b) {
    // at() throws std::out_of_range on a bad row before any signal is sent.
    std::swap(lines_.at(static_cast<std::size_t>(a)), lines_.at(static_cast<std::size_t>(b)));
    // One dataChanged covers the span between the rows: swapping 2 and 5 refreshes rows 2 through
    // 5.
    Q_EMIT dataChanged(index(std::min(a, b)), index(std::max(a, b)));
}

void SongListModel::clear() {
    beginResetModel();
    lines_.clear();
    endResetModel();
}

void SongListModel::setSorted(bool sorted) {
    sorted_ = sorted;
    // Turning sorting off keeps the current order. Fewer than two lines are already in order and
    // need no reset.
    if (!sorted_ || lines_.size() < 2)
        return;
    beginResetModel();
    sortLines();
    endResetModel();
}

void SongListModel::sortLines() {
    // Folding each line once, not in every comparison, keeps sorting a whole collection cheap.
    // Equal keys stay in their order by index, as a stable sort keeps them.
    std::vector<std::pair<std::string, std::size_t>> keys;
    keys.reserve(lines_.size());
    for (std::size_t i = 0; i < lines_.size(); ++i)
        keys.emplace_back(LineSortKey(lines_[i]), i);
    std::sort(keys.begin(), keys.end());
    std::vector<std::string> sorted;
    sorted.reserve(lines_.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(lines_[key.second]));
    lines_ = std::move(sorted);
}
