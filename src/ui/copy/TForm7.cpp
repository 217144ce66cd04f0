#include "copy/TForm7.h"

#include "lists/FolderTree.h"
#include "widgets/Look.h"

TForm7::TForm7(QWidget* mainWindow) : QDialog(mainWindow) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Válassz könyvtárat és nyomj Entert vagy kilépés Esc"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(580, 418);
    // A palette would lose against the skin's style sheet; a rule of its own wins.
    setStyleSheet(QStringLiteral("TForm7 { background: rgb(0, 128, 128); }"));
    Look::set(this, Look::kForm);

    KonyvtarCopy = new FolderTree(this);
    KonyvtarCopy->setObjectName(QStringLiteral("KonyvtarCopy"));
    KonyvtarCopy->setGeometry(0, 8, 569, 369);

    connect(KonyvtarCopy, &FolderTree::userDoubleClicked, this, &TForm7::Button1Click);
    connect(KonyvtarCopy, &FolderTree::enterPressed, this,
            [this] { KonyvtarCopyKeyDown(Qt::Key_Return); });
    connect(KonyvtarCopy, &FolderTree::escapePressed, this,
            [this] { KonyvtarCopyKeyDown(Qt::Key_Escape); });
}

FolderPicker::Choice TForm7::pick() {
    cancelled_ = true;
    KonyvtarCopy->setFocus();
    exec();
    return {cancelled_, KonyvtarCopy->selectedPath()};
}

void TForm7::Button1Click() {
    cancelled_ = false;
    accept();
}

void TForm7::KonyvtarCopyKeyDown(Qt::Key key) {
    cancelled_ = key == Qt::Key_Escape;
    done(cancelled_ ? Rejected : Accepted);
}
