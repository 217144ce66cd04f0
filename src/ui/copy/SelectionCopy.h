#pragma once

#include <string>

class TForm1;
struct Context;

// Copying the selection's files into a folder.
class SelectionCopy {
public:
    SelectionCopy(TForm1& form, Context& context) : form_(form), context_(context) {}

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
    // Copies the items into targetFolder; returns how many items it went through.
    int copyFiles(int count, const std::string& targetFolder);

    TForm1& form_;
    Context& context_;
    bool copying_ = false;
};
