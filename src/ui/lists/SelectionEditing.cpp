#include "lists/SelectionEditing.h"

#include "app/Context.h"
#include "app/TForm1.h"
#include "lists/ListLine.h"
#include "lists/SongListBox.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PathLabel.h"

#include <QCheckBox>
#include <QKeyEvent>

namespace {

void showPathOfSelectedLine(const SongListBox& list, PathLabel& label) {
    const int row = list.itemIndex();
    if (list.count() == 0 || row < 0)
        return;
    const std::string path = LinePath(list.lines().line(row));
    label.setHintPath(path);
    label.setPath(path);
}

} // namespace

void SelectionEditing::BejovoListBoxClick() {
    showPathOfSelectedLine(*form_.BejovoListBox, *form_.ElerLabel);
}

void SelectionEditing::KimenoListBoxClick() {
    showPathOfSelectedLine(*form_.KimenoListBox, *form_.ElerLabel);
}

void SelectionEditing::KimenoListBoxDragOver() {
    form_.KimenoListBox->update();
    form_.statusTexts.setCountText();
}

void SelectionEditing::KimenoListBoxDragDrop() {
    const SongListBox& full = *form_.BejovoListBox;
    SongListBox& selection = *form_.KimenoListBox;
    const int row = full.itemIndex();
    if (full.count() == 0 || row < 0)
        return;
    // Whatever was dragged, the full list's selected line is the one added.
    const std::string line = full.lines().line(row);
    if (selection.count() == 0) {
        selection.lines().add(line);
        selection.update();
        form_.statusTexts.setCountText();
        selection.setItemIndex(0);
    } else {
        // Copied: the selection may change while a question is open.
        const std::vector<std::string> lines = selection.lines().lines();
        for (const std::string& present : lines) {
            if (present == line &&
                context_.boxes().confirm(
                    QStringLiteral(" Ez a file már szerepel a listában ! Mégis beillesszük ? ")) ==
                    MessageBoxes::Answer::No)
                return;
        }
        selection.lines().add(line);
        selection.update();
        form_.statusTexts.setCountText();
    }
    form_.statusTexts.computeSizeText();
}

void SelectionEditing::KimenoListBoxEndDrag() {
    form_.KimenoListBox->update();
    form_.statusTexts.setCountText();
}

bool SelectionEditing::KimenoListBoxKeyDown(QKeyEvent* event) {
    if (event->key() != Qt::Key_Delete)
        return false;
    SongListBox& selection = *form_.KimenoListBox;
    const int row = selection.itemIndex();
    if (row >= 0) {
        const QString question = QStringLiteral("Törlöd a \"") +
                                 QString::fromStdString(LineLabel(selection.lines().line(row))) +
                                 QStringLiteral("\" filet a listából ?");
        const MessageBoxes::Answer answer = context_.boxes().confirm(question);
        if (answer == MessageBoxes::Answer::No)
            return true;
        if (answer == MessageBoxes::Answer::Yes)
            selection.lines().removeAt(row);
        if (selection.count() > 0)
            selection.setItemIndex(row > 0 ? row - 1 : 0);
    }
    selection.setFocus();
    selection.update();
    form_.statusTexts.setCountText();
    form_.statusTexts.computeSizeText();
    return true;
}

bool SelectionEditing::KimenoListBoxKeyPress(QKeyEvent* event) {
    const QString typed = event->text();
    const int step = typed == QStringLiteral("+") ? 1 : typed == QStringLiteral("-") ? -1 : 0;
    if (step == 0)
        return false;
    SongListBox& selection = *form_.KimenoListBox;
    const int row = selection.itemIndex();
    const int to = row + step;
    if (row < 0 || to < 0 || to >= selection.count())
        return true;
    // A moved line would break the sorted order, so moving ends the sorting.
    form_.VSort->setChecked(false);
    VSortClick();
    selection.lines().swapRows(row, to);
    selection.setItemIndex(to);
    return true;
}

void SelectionEditing::TCheckClick() {
    form_.VCheck->setChecked(!form_.TCheck->isChecked());
}

void SelectionEditing::VCheckClick() {
    form_.TCheck->setChecked(!form_.VCheck->isChecked());
}

void SelectionEditing::TSortClick() {
    form_.BejovoListBox->setSorted(form_.TSort->isChecked());
}

void SelectionEditing::VSortClick() {
    form_.KimenoListBox->setSorted(form_.VSort->isChecked());
}
