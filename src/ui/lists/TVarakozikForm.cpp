#include "lists/TVarakozikForm.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>

namespace {

// A window manager draws the title in its own font, in a bar as wide as the window, beside its
// buttons: as wide as the title needs in the desktop's (bold) title font, and room for three
// buttons, so that it is not cut off.
int widthForTitle(const QString& title) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return qMax(341, QFontMetrics(font).horizontalAdvance(title) + 120);
}

} // namespace

TVarakozikForm::TVarakozikForm(QWidget* mainWindow) : QDialog(mainWindow) {
    setObjectName(QStringLiteral("VarakozikForm"));
    setWindowTitle(QStringLiteral("A file-ok keresése folyik légy türelemmel....."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    setFixedSize(widthForTitle(windowTitle()), 1);
}

void TVarakozikForm::showNow() {
    show();
    repaint();
    // Lets the window system map the window and draw its title before the event loop stands still.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
