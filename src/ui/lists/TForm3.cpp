#include "lists/TForm3.h"

#include "lists/FolderTree.h"

#include <QPushButton>

TForm3::TForm3(QWidget* mainWindow) : QDialog(mainWindow) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Válassz könyvtárat és nyomj Entert vagy kilépés Esc"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(580, 418);
    // A palette would lose against the skin's style sheet; a rule of its own wins.
    setStyleSheet(QStringLiteral("TForm3 { background: rgb(0, 128, 128); }"));

    Konyvtar = new FolderTree(this);
    Konyvtar->setObjectName(QStringLiteral("Konyvtar"));
    Konyvtar->setGeometry(8, 8, 553, 369);
    // Never shown, so the tree keeps the focus and gets Enter and Esc.
    Button1 = new QPushButton(QStringLiteral("Button1"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(112, 264, 75, 25);
    Button1->setVisible(false);
    Button1->setAutoDefault(false);

    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(Konyvtar, &FolderTree::userDoubleClicked, this, &TForm3::Button1Click);
    connect(Konyvtar, &FolderTree::enterPressed, this, [this] { KonyvtarKeyDown(Qt::Key_Return); });
    connect(Konyvtar, &FolderTree::escapePressed, this,
            [this] { KonyvtarKeyDown(Qt::Key_Escape); });
}

FolderPicker::Choice TForm3::pick() {
    cancelled_ = true;
    Konyvtar->setFocus();
    exec();
    return {cancelled_, Konyvtar->selectedPath()};
}

void TForm3::Button1Click() {
    cancelled_ = false;
    accept();
}

void TForm3::KonyvtarKeyDown(Qt::Key key) {
    cancelled_ = key == Qt::Key_Escape;
    done(cancelled_ ? Rejected : Accepted);
}
