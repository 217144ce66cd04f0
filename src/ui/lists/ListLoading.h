#pragma once

#include "lists/ListFile.h"
#include "widgets/LazyWindow.h"

#include <cstddef>
#include <optional>
#include <string>

class FolderPicker;
class MessageBoxes;
class QString;
class SongListBox;
class StatusTexts;
class TBetoltForm;
class TVarakozikForm;

// The Load button: folder loads and list-file loads.
class ListLoading {
public:
    struct Controls {
        SongListBox* BejovoListBox;
        SongListBox* KimenoListBox;
    };
    // The dialogs of a load, and where the list files live (ending in "/"): listFolder, and
    // oldListFolder where earlier versions kept them, read while listFolder has no such file.
    struct Dialogs {
        const LazyWindow<TBetoltForm>& BetoltForm;
        FolderPicker& folderPicker;
        const LazyWindow<TVarakozikForm>& VarakozikForm;
        MessageBoxes& boxes;
        std::string listFolder;
        std::string oldListFolder;
    };

    // dialogCancelled: the main window's flag, set by the what-to-load dialog and the picker.
    ListLoading(const Controls& controls, const Dialogs& dialogs, StatusTexts& statusTexts,
                bool& dialogCancelled)
        : controls_(controls), dialogs_(dialogs), statusTexts_(statusTexts),
          DialogCancelled(dialogCancelled) {}

    void BetoltBtnClick();

private:
    bool loadListFile(SongListBox& list, const char* fileName);
    std::optional<ListFileContent> readListFile(const char* fileName, std::string& path) const;
    void loadFolder(const QString& mask);
    void reportLeftOut(std::size_t count);
    void repaintWindow();

    Controls controls_;
    Dialogs dialogs_;
    StatusTexts& statusTexts_;
    bool& DialogCancelled;
};
