/*
 * Sets the information dialog's object name, title and fixed 772 by 456 size.
 */
#include "windows/TInfoForm.h"

TInfoForm::TInfoForm(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("InfoForm"));
    setWindowTitle(QStringLiteral("File információk"));
    setFixedSize(772, 456);
}
