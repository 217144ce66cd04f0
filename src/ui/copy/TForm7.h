#pragma once

#include "lists/FolderPickerDialog.h"

// The folder picker for the copy target.
class TForm7 : public FolderPickerDialog {
    Q_OBJECT
public:
    explicit TForm7(QWidget* mainWindow);

    FolderTree* KonyvtarCopy;
};
