#pragma once

#include "lists/FolderPicker.h"

#include <QDialog>

class FolderTree;

// The folder picker for the copy target: Enter or a double click picks the selected folder, Esc
// leaves without a choice. It lives for the whole run, so the tree keeps the last folder.
class TForm7 : public QDialog, public FolderPicker {
    Q_OBJECT
public:
    explicit TForm7(QWidget* mainWindow);

    // Shows the picker modally; closing it by the window system counts as Esc, so nothing is
    // copied by accident.
    Choice pick() override;

    FolderTree* KonyvtarCopy;

private:
    void Button1Click();
    void KonyvtarCopyKeyDown(Qt::Key key);

    bool cancelled_ = true;
};
