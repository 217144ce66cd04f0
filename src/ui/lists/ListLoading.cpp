#include "lists/ListLoading.h"

#include "app/Context.h"
#include "app/TForm1.h"
#include "lists/FolderLoad.h"
#include "lists/FolderPicker.h"
#include "lists/ListFile.h"
#include "lists/SongListBox.h"
#include "lists/TBetoltForm.h"
#include "lists/TVarakozikForm.h"
#include "widgets/MessageBoxes.h"

#include <QRadioButton>

void ListLoading::BetoltBtnClick() {
    const TBetoltForm& choice = *context_.forms.BetoltForm;
    form_.DialogCancelled = context_.forms.BetoltForm->ask();
    if (form_.DialogCancelled)
        return;
    form_.update();
    const QString mask =
        choice.RBWav->isChecked() ? QStringLiteral("*.Wav") : QStringLiteral("*.Mp3");
    try {
        if (choice.RBSemmi->isChecked())
            return;
        if (choice.RBValogatott->isChecked()) {
            if (loadListFile(*form_.KimenoListBox, "VLista.Zrl"))
                form_.statusTexts.UjraBtnClick();
        } else if (choice.RBTeljes->isChecked()) {
            loadListFile(*form_.BejovoListBox, "TLista.Zrl");
        } else if (choice.RBMindketto->isChecked()) {
            loadListFile(*form_.BejovoListBox, "TLista.Zrl");
            if (loadListFile(*form_.KimenoListBox, "VLista.Zrl"))
                form_.statusTexts.UjraBtnClick();
        } else {
            loadFolder(mask);
        }
    } catch (const ListFileError& error) {
        context_.boxes().error(QString::fromLocal8Bit(error.what()));
    }
}

// Replaces the list with the file's lines and selects the first one, without a click: the
// current song stays. False, after a warning, when the file cannot be opened.
bool ListLoading::loadListFile(SongListBox& list, const char* fileName) {
    auto lines = ReadListFile(context_.platform.listFolder + fileName);
    if (!lines) {
        context_.boxes().warning(
            QStringLiteral(" A %1 file nem található ! ").arg(QLatin1String(fileName)));
        return false;
    }
    list.lines().replaceAll(std::move(*lines));
    list.setItemIndex(0);
    return true;
}

void ListLoading::loadFolder(const QString& mask) {
    const FolderPicker::Choice folder = context_.loadPicker().pick();
    form_.DialogCancelled = folder.cancelled;
    form_.update();
    if (form_.DialogCancelled)
        return;
    TVarakozikForm& wait = *context_.forms.VarakozikForm;
    wait.showNow();
    SongListBox& full = *form_.BejovoListBox;
    full.lines().addAll(LoadFolderLines(folder.path, mask.toStdString()));
    if (full.count() == 0) {
        wait.hide();
        context_.boxes().warning(QStringLiteral(" Nincsenek ") + mask +
                                 QStringLiteral(" file-ok ! "));
        return;
    }
    full.setItemIndex(0);
    wait.hide();
}
