/*
 * Builds the load-choice dialog as a child of the main window, titled and fixed at 307 by 153.
 */
#include "lists/TBetoltForm.h"

TBetoltForm::TBetoltForm(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("BetoltForm"));
    setWindowTitle(QStringLiteral("Mit töltsünk be ?"));
    setFixedSize(307, 153);
}
