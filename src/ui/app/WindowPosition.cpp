/*
 * Keeps the main window's top-left corner under one settings key and moves the window back there
 * at start, centring it on the primary screen instead when nothing is saved or the spot is off
 * every screen.
 */
#include "app/WindowPosition.h"

#include "widgets/AppSettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

const QString kKey = QStringLiteral("mainWindow/position");

bool titleBarOnScreen(const QPoint& position, const QWidget& window) {
    // Tests a point at mid-width, 10 pixels below the top edge: an 800-wide window saved at (2000,
    // 50) is tested at (2400, 60).
    return QGuiApplication::screenAt(position + QPoint(window.width() / 2, 10)) != nullptr;
}

} // namespace

void WindowPosition::restore(QWidget& window) {
    const QVariant saved = AppSettings().value(kKey);
    if (saved.isValid() && titleBarOnScreen(saved.toPoint(), window))
        window.move(saved.toPoint());
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

void WindowPosition::remember(const QWidget& window) {
    AppSettings().setValue(kKey, window.pos());
}
