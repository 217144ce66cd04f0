/*
 * Handles the user's actions on the full list and the selection. A click makes that line's song
 * current, and a drop copies the full list's selected line into the selection. Delete removes a
 * selection line and + or - moves one. The check boxes pair up auto-advance and set sorting. After
 * the selection changes, the count text is refreshed through StatusTexts, and the size text is
 * recomputed where lines come or go.
 */
#include "lists/SelectionEditing.h"

#include "lists/CurrentSong.h"
#include "lists/ListLine.h"
#include "lists/SongListBox.h"
#include "lists/StatusTexts.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PathLabel.h"

#include <QCheckBox>
#include <QKeyEvent>

void SelectionEditing::BejovoListBoxClick() {
    choose(*controls_.BejovoListBox);
}

void SelectionEditing::KimenoListBoxClick() {
    choose(*controls_.KimenoListBox);
}

// The clicked line's song becomes the current one.
void SelectionEditing::choose(const SongListBox& list) {
    const int row = list.itemIndex();
    // An empty list, or no selected line (-1), chooses nothing.
    if (list.count() == 0 || row < 0)
        return;
    const std::string path = LinePath(list.lines().line(row));
    controls_.ElerLabel->setHintPath(path);
    currentSong_.setPath(path);
}

void SelectionEditing::KimenoListBoxDragOver() {
    controls_.KimenoListBox->update();
    statusTexts_.setCountText();
}

void SelectionEditing::KimenoListBoxDragDrop() {
    const SongListBox& full = *controls_.BejovoListBox;
    SongListBox& selection = *controls_.KimenoListBox;
    const int row = full.itemIndex();
    if (full.count() == 0 || row < 0)
        return;
    // Whatever was dragged, the full list's selected line is the one added.
    const std::string line = full.lines().line(row);
    // The first line into an empty selection needs no duplicate check and becomes selected; later
    // additions leave the selected index as it was.
    if (selection.count() == 0) {
        selection.lines().add(line);
        selection.update();
        statusTexts_.setCountText();
        selection.setItemIndex(0);
    } else {
        // Copied: the selection may change while a question is open.
        const std::vector<std::string> lines = selection.lines().lines();
        // Each equal line asks again, so a No to any of them adds nothing. Yes to all of them adds
        // one more copy.
        for (const std::string& present : lines) {
            if (present == line &&
                boxes_.confirm(
                    QStringLiteral(" Ez a file már szerepel a listában ! Mégis beillesszük ? ")) ==
                    MessageBoxes::Answer::No)
                return;
        }
        selection.lines().add(line);
        selection.update();
        statusTexts_.setCountText();
    }
    // This also runs after the first line into an empty selection, but not after a No, which
    // returns early.
    statusTexts_.computeSizeText();
}

void SelectionEditing::KimenoListBoxEndDrag() {
    controls_.KimenoListBox->update();
    statusTexts_.setCountText();
}

bool SelectionEditing::KimenoListBoxKeyDown(QKeyEvent* event) {
    if (event->key() != Qt::Key_Delete)
        return false;
    SongListBox& selection = *controls_.KimenoListBox;
    const int row = selection.itemIndex();
    // With no line selected, Delete asks nothing but still refocuses the list and refreshes its
    // texts.
    if (row >= 0) {
        const QString question = QStringLiteral("Törlöd a \"") +
                                 QString::fromStdString(LineLabel(selection.lines().line(row))) +
                                 QStringLiteral("\" filet a listából ?");
        const MessageBoxes::Answer answer = boxes_.confirm(question);
        if (answer == MessageBoxes::Answer::No)
            return true;
        if (answer == MessageBoxes::Answer::Yes)
            selection.lines().removeAt(row);
        // The line above the removed one becomes selected: removing row 3 selects row 2, and
        // removing row 0 selects the new row 0.
        if (selection.count() > 0)
            selection.setItemIndex(row > 0 ? row - 1 : 0);
    }
    selection.setFocus();
    selection.update();
    statusTexts_.setCountText();
    statusTexts_.computeSizeText();
    return true;
}

bool SelectionEditing::KimenoListBoxKeyPress(QKeyEvent* event) {
    const QString typed = event->text();
    // '+' moves the selected line one row down, '-' one row up; any other text goes on to the
    // list's own key handling.
    const int step = typed == QStringLiteral("+") ? 1 : typed == QStringLiteral("-") ? -1 : 0;
    if (step == 0)
        return false;
    SongListBox& selection = *controls_.KimenoListBox;
    const int row = selection.itemIndex();
    const int to = row + step;
    // A move past either end is consumed without change: '+' on the last row, or '-' on row 0,
    // returns true.
    if (row < 0 || to < 0 || to >= selection.count())
        return true;
    // A moved line would break the sorted order, so moving ends the sorting.
    controls_.VSort->setChecked(false);
    // Applies the unchecked box to the list, turning its sorting off before the swap.
    VSortClick();
    selection.lines().swapRows(row, to);
    selection.setItemIndex(to);
    return true;
}

void SelectionEditing::TCheckClick() {
    // Keeps the two boxes opposite: checking TCheck unchecks VCheck, and VCheckClick does the
    // reverse.
    controls_.VCheck->setChecked(!controls_.TCheck->isChecked());
}

void SelectionEditing::VCheckClick() {
    controls_.TCheck->setChecked(!controls_.VCheck->isChecked());
}

void SelectionEditing::TSortClick() {
    controls_.BejovoListBox->setSorted(controls_.TSort->isChecked());
}

void SelectionEditing::VSortClick() {
    controls_.KimenoListBox->setSorted(controls_.VSort->isChecked());
}
