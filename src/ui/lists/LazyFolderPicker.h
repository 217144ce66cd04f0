#pragma once

#include "lists/FolderPicker.h"

#include <functional>
#include <utility>

// The picker of a folder-tree window that is made at the first pick: its tree and icons cost
// start-up time that a run without a load or copy never needs.
class LazyFolderPicker : public FolderPicker {
public:
    explicit LazyFolderPicker(std::function<FolderPicker&()> window) : window_(std::move(window)) {}

    Choice pick() override { return window_().pick(); }

private:
    std::function<FolderPicker&()> window_;
};
