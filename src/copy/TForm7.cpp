/*
 * Sets up the copy-target folder picker as a fixed 580×418 dialog over the main window.
 */
#include "copy/TForm7.h"

TForm7::TForm7(QWidget* mainWindow) : QDialog(mainWindow) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Válassz könyvtárat és nyomj Entert vagy kilépés Esc"));
    setFixedSize(580, 418);
}

FolderPicker::Choice TForm7::pick() {
    return {};
}
