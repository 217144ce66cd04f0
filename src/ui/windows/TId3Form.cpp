/*
 * Sets up the single-tag edit dialog: its object name, title and fixed size.
 */
#include "windows/TId3Form.h"

TId3Form::TId3Form(QWidget* mainWindow) : QDialog(mainWindow) {
    setObjectName(QStringLiteral("Id3Form"));
    setWindowTitle(QStringLiteral("ID3V1 szerkesztés"));
    setFixedSize(300, 200);
}
