#include "lists/FolderPickerDialog.h"

#include "lists/FolderTree.h"

FolderPickerDialog::FolderPickerDialog(QWidget* mainWindow, const QString& name,
                                       const QString& treeName, const QRect& treeGeometry)
    : QDialog(mainWindow) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("Válassz könyvtárat és nyomj Entert vagy kilépés Esc"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(580, 418);
    // A palette would lose against the skin's style sheet; a rule of its own wins.
    setStyleSheet(QStringLiteral("FolderPickerDialog { background: rgb(0, 128, 128); }"));

    tree_ = new FolderTree(this);
    tree_->setObjectName(treeName);
    tree_->setGeometry(treeGeometry);

    connect(tree_, &FolderTree::userDoubleClicked, this, &FolderPickerDialog::Button1Click);
    connect(tree_, &FolderTree::enterPressed, this, [this] { KonyvtarKeyDown(Qt::Key_Return); });
    connect(tree_, &FolderTree::escapePressed, this, [this] { KonyvtarKeyDown(Qt::Key_Escape); });
}

FolderPicker::Choice FolderPickerDialog::pick() {
    cancelled_ = true;
    tree_->setFocus();
    exec();
    return {cancelled_, tree_->selectedPath()};
}

void FolderPickerDialog::Button1Click() {
    cancelled_ = false;
    accept();
}

void FolderPickerDialog::KonyvtarKeyDown(Qt::Key key) {
    cancelled_ = key == Qt::Key_Escape;
    done(cancelled_ ? Rejected : Accepted);
}
