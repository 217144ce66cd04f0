#pragma once

#include "lists/FolderPicker.h"

#include <QDialog>

// The folder picker for the copy target.
class TForm7 : public QDialog, public FolderPicker {
    Q_OBJECT
public:
    explicit TForm7(QWidget* mainWindow);

    Choice pick() override;
};
