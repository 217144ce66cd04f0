/*
 * Writes the selection list's line count into panel 0 of the lower status bar and its files' total
 * byte size into panel 1. UjraBtnClick focuses and repaints that list, then refreshes both panels.
 * setEmptySizeText writes zero without reading any line.
 */
#include "lists/StatusTexts.h"

#include "lists/GroupedNumber.h"
#include "lists/SelectionBytes.h"
#include "lists/SongListBox.h"
#include "widgets/StatusBar.h"

namespace {

// Shared by computeSizeText and setEmptySizeText, so both write the same label before the number.
const QString kSizeText = QStringLiteral("A válogatott listában lévő file-ok mérete: ");

} // namespace

void StatusTexts::setCountText() {
    controls_.sStatusBar2->setPanelText(
        0, QStringLiteral("A válogatott listában lévő file-ok száma: %1")
               .arg(controls_.KimenoListBox->count()));
}

void StatusTexts::computeSizeText() {
    // The total covers every line of the selection list and is turned into text by GroupedNumber.
    const std::int64_t total = SelectionBytes(controls_.KimenoListBox->lines().lines());
    controls_.sStatusBar2->setPanelText(
        1, kSizeText + QString::fromStdString(GroupedNumber(total)) + QStringLiteral(" byte"));
}

void StatusTexts::setEmptySizeText() {
    controls_.sStatusBar2->setPanelText(1, kSizeText + QStringLiteral("0 byte"));
}

void StatusTexts::UjraBtnClick() {
    controls_.KimenoListBox->setFocus();
    controls_.KimenoListBox->update();
    setCountText();
    computeSizeText();
}
