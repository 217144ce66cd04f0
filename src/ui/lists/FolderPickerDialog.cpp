/*
 * A modal folder-choosing dialog around a FolderTree: Enter or a double click accepts, Esc
 * rejects, and pick returns that outcome with the tree's selected path. The first pick in a run
 * opens the tree at the saved folder, else the music folder, else home; each accepted non-empty
 * choice is saved under the window's object name for next time.
 */
#include "lists/FolderPickerDialog.h"

#include "lists/FolderTree.h"
#include "widgets/AppSettings.h"

#include <QDir>
#include <QStandardPaths>
#include <filesystem>

FolderPickerDialog::FolderPickerDialog(QWidget* mainWindow, const QString& name,
                                       const QString& treeName, const QRect& treeGeometry)
    : QDialog(mainWindow) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("Válassz könyvtárat és nyomj Entert vagy kilépés Esc"));
    // Title bar only, without window buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(580, 418);
    // A palette would lose against the skin's style sheet; a rule of its own wins.
    setStyleSheet(QStringLiteral("FolderPickerDialog { background: rgb(0, 128, 128); }"));

    tree_ = new FolderTree(this);
    tree_->setObjectName(treeName);
    tree_->setGeometry(treeGeometry);

    // A double click picks the folder, like Enter.
    connect(tree_, &FolderTree::userDoubleClicked, this, &FolderPickerDialog::Button1Click);
    connect(tree_, &FolderTree::enterPressed, this, [this] { KonyvtarKeyDown(Qt::Key_Return); });
    connect(tree_, &FolderTree::escapePressed, this, [this] { KonyvtarKeyDown(Qt::Key_Escape); });
}

FolderPicker::Choice FolderPickerDialog::pick() {
    // Opened only when first needed: listing the folders down to it costs start-up time.
    if (!tree_->currentItem())
        openAtStartFolder();
    // Reset before each run: a close by the window system ends exec without touching the flag, so
    // it counts as Esc.
    cancelled_ = true;
    tree_->setFocus();
    exec();
    const Choice choice{cancelled_, tree_->selectedPath()};
    // Only an accepted, non-empty choice is saved; an accept with no selected node keeps the
    // folder saved before.
    if (!choice.cancelled && !choice.path.empty())
        AppSettings().setValue(settingsKey(), QByteArray::fromStdString(choice.path));
    return choice;
}

void FolderPickerDialog::Button1Click() {
    cancelled_ = false;
    accept();
}

void FolderPickerDialog::openAtStartFolder() {
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    // Qt names ~/Music even where it does not exist.
    const std::string candidates[] = {
        AppSettings().value(settingsKey()).toByteArray().toStdString(),
        QFile::encodeName(music).toStdString()};
    // The first candidate that exists and can be reached in the tree wins.
    for (const std::string& folder : candidates)
        if (std::error_code error;
            std::filesystem::is_directory(folder, error) && tree_->selectPath(folder))
            return;
    // Home is the last resort, and its result is not checked.
    tree_->selectPath(QFile::encodeName(QDir::homePath()).toStdString());
}

QString FolderPickerDialog::settingsKey() const {
    // E.g. the copy picker, named Form7, saves under Form7/lastFolder.
    return objectName() + QStringLiteral("/lastFolder");
}

void FolderPickerDialog::KonyvtarKeyDown(Qt::Key key) {
    // Enter ends the dialog as accepted, Esc as rejected.
    cancelled_ = key == Qt::Key_Escape;
    done(cancelled_ ? Rejected : Accepted);
}
