#pragma once

#include "copy/CopyFileTo.h"
#include "widgets/LazyWindow.h"

#include <cstdint>
#include <string>
#include <vector>

class FolderPicker;
class MessageBoxes;
class Player;
class SkinButton;
class SongListBox;
class TMasolForm;

// Copying the selection's files into a folder.
class SelectionCopy {
public:
    struct Controls {
        SkinButton* FileCopyBtn;
        SongListBox* KimenoListBox;
    };
    struct Dialogs {
        FolderPicker& folderPicker;
        const LazyWindow<TMasolForm>& MasolForm;
        MessageBoxes& boxes;
    };

    // dialogCancelled: the main window's flag, set by the folder picker.
    SelectionCopy(const Controls& controls, const Dialogs& dialogs, Player& player,
                  bool& dialogCancelled)
        : controls_(controls), dialogs_(dialogs), player_(player),
          DialogCancelled(dialogCancelled) {}

    void FileCopyBtnClick();

private:
    // What the player had open before the copy, to go on with afterwards.
    struct SavedPlayer {
        bool open = false;
        std::string fileName;
        int position = 0;
    };

    void copySelection();
    SavedPlayer closePlayer();
    void resumePlayer(const SavedPlayer& saved);
    // Copies the items into targetFolder, showing how far it is, until done or stopped; returns
    // how many files were copied.
    int copyFiles(int count, const std::string& targetFolder);
    std::vector<std::int64_t> sizesOf(int count) const;
    std::string pathOf(int item) const;
    // Tells the user why a file was not copied.
    void report(CopyResult result, const std::string& path);

    Controls controls_;
    Dialogs dialogs_;
    Player& player_;
    bool& DialogCancelled;
    bool copying_ = false;
};
