#pragma once

#include <string>

class MessageBoxes;
class SongListBox;
class StatusTexts;

// Saving both lists to their list files, and clearing them.
class ListSaving {
public:
    struct Controls {
        SongListBox* BejovoListBox;
        SongListBox* KimenoListBox;
    };

    // listFolder: where the list files live, ending in "/".
    ListSaving(const Controls& controls, StatusTexts& statusTexts, MessageBoxes& boxes,
               std::string listFolder)
        : controls_(controls), statusTexts_(statusTexts), boxes_(boxes),
          listFolder_(std::move(listFolder)) {}

    void ListaMentBtnClick();
    void ListaTorolBtnClick();

private:
    void saveList(const SongListBox& list, const char* fileName);

    Controls controls_;
    StatusTexts& statusTexts_;
    MessageBoxes& boxes_;
    std::string listFolder_;
};
