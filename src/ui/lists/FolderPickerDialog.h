#pragma once

#include "lists/FolderPicker.h"

#include <QDialog>

class FolderTree;

// The folder-tree window that asks for a folder: Enter or a double click picks the selected
// folder, Esc leaves without a choice. It lives for the whole run, so the tree keeps the last
// folder; the first time in a run it opens at the folder picked last time, else at the music
// folder, else at home. Loading and copying each have their own (TForm3, TForm7).
class FolderPickerDialog : public QDialog, public FolderPicker {
    Q_OBJECT
public:
    // Shows the picker modally; closing it by the window system counts as Esc, so nothing is
    // loaded or copied by accident.
    Choice pick() override;

    FolderTree* tree() const { return tree_; }

protected:
    // name is the window's object name, and names its last folder in the settings; treeName and
    // treeGeometry are its tree's.
    FolderPickerDialog(QWidget* mainWindow, const QString& name, const QString& treeName,
                       const QRect& treeGeometry);

    void Button1Click();

private:
    // KonyvtarCopyKeyDown in the copy picker.
    void KonyvtarKeyDown(Qt::Key key);
    void openAtStartFolder();
    QString settingsKey() const;

    FolderTree* tree_;
    bool cancelled_ = true;
};
