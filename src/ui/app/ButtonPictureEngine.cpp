/*
 * Draws a button picture for QIcon on demand and keeps each result keyed by side and mode, so a
 * repeat request returns the stored pixmap. paint converts the logical rect to device pixels and
 * then goes through pixmap.
 */
#include "app/ButtonPictureEngine.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

void ButtonPictureEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                                QIcon::State state) {
    const qreal ratio =
        painter->device() ? painter->device()->devicePixelRatio() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
}

QPixmap ButtonPictureEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) {
    // A 32x24 request is drawn and cached as a 24-pixel square.
    const int side = std::min(size.width(), size.height());
    QPixmap& drawn = drawn_[{side, mode}];
    if (!drawn.isNull())
        return drawn;
    drawn = ButtonPictures::pixmap(picture_, side);
    // Modes other than Normal restyle the drawn pixmap, and the cache then holds the restyled one.
    if (mode != QIcon::Normal) {
        QStyleOption option(0);
        option.palette = QGuiApplication::palette();
        const QPixmap styled = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
        if (!styled.isNull())
            drawn = styled;
    }
    return drawn;
}

QIconEngine* ButtonPictureEngine::clone() const {
    return new ButtonPictureEngine(*this);
}
