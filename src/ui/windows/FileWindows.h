#pragma once

#include "widgets/LazyWindow.h"

class CurrentSong;
class SkinButton;
class TId3EditForm;
class TInfoForm;

// The buttons that open the file information window and the tag editor.
class FileWindows {
public:
    struct Controls {
        SkinButton* Id3Btn;
    };
    struct Windows {
        LazyWindow<TInfoForm>& InfoForm;
        LazyWindow<TId3EditForm>& Id3EditForm;
    };

    FileWindows(const Controls& controls, const Windows& windows, const CurrentSong& currentSong);

    void InfoBtnClick();
    void Id3BtnClick();

private:
    Controls controls_;
    Windows windows_;
    const CurrentSong& currentSong_;
};
