/*
 * Builds the fixed-size folder dialog under the main window; its pick() returns a
 * value-initialized Choice.
 */
#include "lists/TForm3.h"

TForm3::TForm3(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Válassz könyvtárat és nyomj Entert vagy kilépés Esc"));
    setFixedSize(580, 418);
}

FolderPicker::Choice TForm3::pick()
{
    return {};
}
