/*
 * Builds the copy-in-progress dialog as a fixed 685×26 strip over the main window.
 */
#include "copy/TMasolForm.h"

TMasolForm::TMasolForm(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("MasolForm"));
    setWindowTitle(QStringLiteral("A file-ok másolása folyik légy türelemmel....."));
    setFixedSize(685, 26);
}
