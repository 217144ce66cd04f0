#pragma once

#include "lists/FolderPickerDialog.h"

class QPushButton;

// The folder picker for loading.
class TForm3 : public FolderPickerDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* mainWindow);

    FolderTree* Konyvtar;
    QPushButton* Button1;
};
