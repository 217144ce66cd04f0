#pragma once

#include "lists/FolderPicker.h"

#include <QDialog>

class FolderTree;
class QPushButton;

// The folder picker for loading: Enter or a double click picks the selected folder, Esc leaves
// without a choice.
class TForm3 : public QDialog, public FolderPicker {
    Q_OBJECT
public:
    explicit TForm3(QWidget* mainWindow);

    // Shows the picker modally; closing it by the window system counts as Esc.
    Choice pick() override;

    FolderTree* Konyvtar;
    QPushButton* Button1;

private:
    void Button1Click();
    void KonyvtarKeyDown(Qt::Key key);

    bool cancelled_ = true;
};
