#pragma once

#include "lists/FolderPicker.h"

#include <QDialog>

// The folder picker for loading.
class TForm3 : public QDialog, public FolderPicker {
    Q_OBJECT
public:
    explicit TForm3(QWidget* mainWindow);

    Choice pick() override;
};
