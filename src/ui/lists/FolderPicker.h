#pragma once

#include <string>

// Asks the user for a folder. The real pickers are the folder-tree windows; tests swap in
// one that answers as told.
class FolderPicker {
public:
    struct Choice {
        bool cancelled = true; // left with Esc
        std::string path;      // the selected folder; empty when none is selected
    };

    virtual ~FolderPicker() = default;
    virtual Choice pick() = 0;
};
