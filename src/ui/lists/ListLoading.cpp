#include "lists/ListLoading.h"

#include "lists/FolderLoad.h"
#include "lists/FolderPicker.h"
#include "lists/FoundSongs.h"
#include "lists/ListFile.h"
#include "lists/SongListBox.h"
#include "lists/StatusTexts.h"
#include "lists/TBetoltForm.h"
#include "lists/TVarakozikForm.h"
#include "widgets/MessageBoxes.h"

#include <QRadioButton>
#include <new>

void ListLoading::BetoltBtnClick() {
    TBetoltForm& choice = *dialogs_.BetoltForm;
    DialogCancelled = choice.ask();
    if (DialogCancelled)
        return;
    repaintWindow();
    const QString mask =
        choice.RBWav->isChecked() ? QStringLiteral("*.Wav") : QStringLiteral("*.Mp3");
    try {
        if (choice.RBSemmi->isChecked())
            return;
        if (choice.RBValogatott->isChecked()) {
            if (loadListFile(*controls_.KimenoListBox, "VLista.Zrl"))
                statusTexts_.UjraBtnClick();
        } else if (choice.RBTeljes->isChecked()) {
            loadListFile(*controls_.BejovoListBox, "TLista.Zrl");
        } else if (choice.RBMindketto->isChecked()) {
            loadListFile(*controls_.BejovoListBox, "TLista.Zrl");
            if (loadListFile(*controls_.KimenoListBox, "VLista.Zrl"))
                statusTexts_.UjraBtnClick();
        } else {
            loadFolder(mask);
        }
    } catch (const ListFileError& error) {
        dialogs_.boxes.error(QString::fromUtf8(error.what()));
    } catch (const std::bad_alloc&) {
        dialogs_.boxes.error(QStringLiteral("Nincs elég memória a betöltéshez"));
    }
}

// Replaces the list with the file's lines and selects the first one, without a click: the
// current song stays. False, after a warning, when there is no such file.
bool ListLoading::loadListFile(SongListBox& list, const char* fileName) {
    std::string path;
    auto content = readListFile(fileName, path);
    if (!content) {
        dialogs_.boxes.warning(
            QStringLiteral(" A %1 file nem található ! ").arg(QLatin1String(fileName)));
        return false;
    }
    list.lines().replaceAll(std::move(content->lines));
    list.setItemIndex(0);
    if (!content->refusedLines.empty())
        dialogs_.boxes.warning(QString::fromUtf8(RefusedLinesText(path, content->refusedLines)));
    return true;
}

// The list file of that name in the list folder, else where earlier versions kept it; path is set
// to the file read.
std::optional<ListFileContent> ListLoading::readListFile(const char* fileName,
                                                         std::string& path) const {
    path = dialogs_.listFolder + fileName;
    auto content = ReadListFile(path);
    if (content || dialogs_.oldListFolder.empty())
        return content;
    path = dialogs_.oldListFolder + fileName;
    return ReadListFile(path);
}

void ListLoading::loadFolder(const QString& mask) {
    const FolderPicker::Choice folder = dialogs_.folderPicker.pick();
    DialogCancelled = folder.cancelled;
    repaintWindow();
    if (DialogCancelled)
        return;
    TVarakozikForm& wait = *dialogs_.VarakozikForm;
    FolderLoad load(folder.path, mask.toStdString());
    auto lines = wait.waitFor(load);
    if (!lines) {
        // Cancelled: the full list and its texts stay as they were.
        wait.hide();
        return;
    }
    addFoundSongs(*controls_.BejovoListBox, std::move(*lines), mask, wait, dialogs_.boxes);
    reportLeftOut(load.leftOut());
}

// A list file holds one path per text line, so a name with a line break cannot be listed.
void ListLoading::reportLeftOut(std::size_t count) {
    if (count > 0)
        dialogs_.boxes.information(
            QStringLiteral(" %1 file kimaradt, mert a nevében sortörés van. ").arg(count));
}

void ListLoading::repaintWindow() {
    controls_.BejovoListBox->window()->update();
}
