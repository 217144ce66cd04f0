/*
 * Sets up the copy-target folder picker with its own settings name, tree name and tree geometry.
 */
#include "copy/TForm7.h"

#include "widgets/Look.h"

TForm7::TForm7(QWidget* mainWindow)
    : FolderPickerDialog(mainWindow, QStringLiteral("Form7"), QStringLiteral("KonyvtarCopy"),
                         QRect(0, 8, 569, 369)),
      KonyvtarCopy(tree()) {
    Look::set(this, Look::kForm);
}
