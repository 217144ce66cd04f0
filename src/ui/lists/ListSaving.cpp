/*
 * Saves each list to its own list file in the list folder, and clears either list after its own
 * question. The full list is saved before the selection. An empty list only gets a warning, and a
 * ListFileError from the first save skips the second.
 */
#include "lists/ListSaving.h"

#include "lists/ListFile.h"
#include "lists/SongListBox.h"
#include "lists/StatusTexts.h"
#include "widgets/MessageBoxes.h"

#include <QDir>
#include <QFile>

void ListSaving::ListaMentBtnClick() {
    const auto save = [this](const SongListBox& list, const char* fileName, const QString& empty) {
        if (list.count() == 0)
            boxes_.warning(empty);
        else
            saveList(list, fileName);
    };
    try {
        save(*controls_.BejovoListBox, "TLista.Zrl",
             QStringLiteral(" A teljes listában nincsenek file-ok ! "));
        save(*controls_.KimenoListBox, "VLista.Zrl",
             QStringLiteral(" A válogatott listában nincsenek file-ok ! "));
    } catch (const ListFileError& error) {
        boxes_.error(QString::fromUtf8(error.what()));
    }
}

// The folder is made at the first save: a user who never saves gets none.
void ListSaving::saveList(const SongListBox& list, const char* fileName) {
    // decodeName turns the raw-byte folder path into the QString that Qt's file functions take.
    QDir().mkpath(QFile::decodeName(listFolder_.c_str()));
    WriteListFile(listFolder_ + fileName, list.lines().lines());
}

void ListSaving::ListaTorolBtnClick() {
    // The two questions are separate, so a No for the selection still offers to clear the full
    // list; only clearing the selection resets the size text.
    if (boxes_.confirm(QStringLiteral(" Töröljük a válogatott listát ? ")) ==
        MessageBoxes::Answer::Yes) {
        controls_.KimenoListBox->lines().clear();
        statusTexts_.setEmptySizeText();
    }
    if (boxes_.confirm(QStringLiteral(" Töröljük a teljes listát ? ")) == MessageBoxes::Answer::Yes)
        controls_.BejovoListBox->lines().clear();
}
