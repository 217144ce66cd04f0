/*
 * Handles the two file buttons: each does nothing while no song is current, and otherwise runs its
 * window modally. The tag editor's button takes the huge look while the editor runs, and the
 * editor's closed signal gives the button its tab look back.
 */
#include "windows/FileWindows.h"

#include "lists/CurrentSong.h"
#include "widgets/Look.h"
#include "widgets/SkinButton.h"
#include "windows/TId3EditForm.h"
#include "windows/TInfoForm.h"

FileWindows::FileWindows(const Controls& controls, const Windows& windows,
                         const CurrentSong& currentSong)
    : controls_(controls), windows_(windows), currentSong_(currentSong) {
    // However the editor closes, the button gets its look back.
    SkinButton* button = controls.Id3Btn;
    windows.Id3EditForm.whenMade([button](TId3EditForm& editor) {
        QObject::connect(&editor, &TId3EditForm::closed, button,
                         [button] { Look::set(button, Look::kTabRight); });
    });
}

void FileWindows::InfoBtnClick() {
    if (currentSong_.path().empty())
        return;
    windows_.InfoForm->exec();
}

void FileWindows::Id3BtnClick() {
    if (currentSong_.path().empty())
        return;
    // The look is set before exec(), which returns only once the editor is closed.
    Look::set(controls_.Id3Btn, Look::kButtonHuge);
    windows_.Id3EditForm->exec();
}
