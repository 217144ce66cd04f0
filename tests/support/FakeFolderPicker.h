#pragma once

#include "lists/FolderPicker.h"

// Answers every pick with the choice it was given.
class FakeFolderPicker : public FolderPicker {
public:
    Choice choice;
    int picks = 0;

    Choice pick() override {
        ++picks;
        return choice;
    }
};
