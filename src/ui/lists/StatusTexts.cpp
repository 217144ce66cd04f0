#include "lists/StatusTexts.h"

#include "app/Context.h"
#include "app/TForm1.h"
#include "lists/GroupedNumber.h"
#include "lists/SelectionBytes.h"
#include "lists/SongListBox.h"
#include "widgets/StatusBar.h"

namespace {

const QString kSizeText = QStringLiteral("A válogatott listában lévő file-ok mérete: ");

} // namespace

void StatusTexts::setCountText() {
    form_.sStatusBar2->setPanelText(0,
                                    QStringLiteral("A válogatott listában lévő file-ok száma: %1")
                                        .arg(form_.KimenoListBox->count()));
}

void StatusTexts::computeSizeText() {
    const std::int64_t total = SelectionBytes(form_.KimenoListBox->lines().lines());
    form_.sStatusBar2->setPanelText(1, kSizeText + QString::fromStdString(GroupedNumber(total)) +
                                           QStringLiteral(" byte"));
}

void StatusTexts::setEmptySizeText() {
    form_.sStatusBar2->setPanelText(1, kSizeText + QStringLiteral("0 byte"));
}

void StatusTexts::UjraBtnClick() {
    form_.KimenoListBox->setFocus();
    form_.KimenoListBox->update();
    setCountText();
    computeSizeText();
}
