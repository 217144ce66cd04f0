/*
 * Sets up the tag editor dialog's object name, title and fixed 552 by 362 size.
 */
#include "windows/TId3EditForm.h"

TId3EditForm::TId3EditForm(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("Id3EditForm"));
    setWindowTitle(QStringLiteral("MP3 tag editor"));
    setFixedSize(552, 362);
}
