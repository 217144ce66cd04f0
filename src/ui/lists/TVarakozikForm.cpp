#include "lists/TVarakozikForm.h"

#include <QCoreApplication>

TVarakozikForm::TVarakozikForm(QWidget* mainWindow) : QDialog(mainWindow) {
    setObjectName(QStringLiteral("VarakozikForm"));
    setWindowTitle(QStringLiteral("A file-ok keresése folyik légy türelemmel....."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    setFixedSize(341, 1);
}

void TVarakozikForm::showNow() {
    show();
    repaint();
    // Lets the window system map the window and draw its title before the event loop stands still.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
