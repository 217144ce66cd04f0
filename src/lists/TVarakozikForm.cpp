/*
 * Builds the wait dialog as a child of the main window, titled and fixed at 341 by 1.
 */
#include "lists/TVarakozikForm.h"

TVarakozikForm::TVarakozikForm(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("VarakozikForm"));
    setWindowTitle(QStringLiteral("A file-ok keresése folyik légy türelemmel....."));
    setFixedSize(341, 1);
}
