#include "lists/ListSaving.h"

#include "lists/ListFile.h"
#include "lists/SongListBox.h"
#include "lists/StatusTexts.h"
#include "widgets/MessageBoxes.h"

void ListSaving::ListaMentBtnClick() {
    const auto save = [this](const SongListBox& list, const char* fileName, const QString& empty) {
        if (list.count() == 0)
            boxes_.warning(empty);
        else
            WriteListFile(listFolder_ + fileName, list.lines().lines());
    };
    try {
        save(*controls_.BejovoListBox, "TLista.Zrl",
             QStringLiteral(" A teljes listában nincsenek file-ok ! "));
        save(*controls_.KimenoListBox, "VLista.Zrl",
             QStringLiteral(" A válogatott listában nincsenek file-ok ! "));
    } catch (const ListFileError& error) {
        boxes_.error(QString::fromLocal8Bit(error.what()));
    }
}

void ListSaving::ListaTorolBtnClick() {
    if (boxes_.confirm(QStringLiteral(" Töröljük a válogatott listát ? ")) ==
        MessageBoxes::Answer::Yes) {
        controls_.KimenoListBox->lines().clear();
        statusTexts_.setEmptySizeText();
    }
    if (boxes_.confirm(QStringLiteral(" Töröljük a teljes listát ? ")) == MessageBoxes::Answer::Yes)
        controls_.BejovoListBox->lines().clear();
}
