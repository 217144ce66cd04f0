/*
 * Draws each button picture with QPainter on a 24-unit grid, scaled to the requested pixel size,
 * and hands out icons that draw lazily through ButtonPictureEngine. Each picture function builds
 * closed paths and fills them through outlined. The shapes are layered back to front, so later
 * ones cover earlier ones. draw maps the enum to its function, and pixmap prepares a transparent,
 * antialiased, scaled canvas before calling it.
 */
#include "app/ButtonPictures.h"

#include "app/ButtonPictureEngine.h"

#include <QPainter>
#include <QPainterPath>

namespace ButtonPictures {
namespace {

const QColor kOutline(0x1d, 0x24, 0x2e);

// A light halo first keeps the shape apart from any button colour, the button's own included.
void outlined(QPainter& p, const QPainterPath& path, const QColor& fill) {
    p.strokePath(path,
                 QPen(QColor(255, 255, 255, 190), 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setPen(QPen(kOutline, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

// Closes the shape back to its first point, so callers list each corner once.
QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

// The corner radius is in grid units and is 1 unless given.
QPainterPath rect(qreal x, qreal y, qreal w, qreal h, qreal radius = 1) {
    QPainterPath path;
    path.addRoundedRect(x, y, w, h, radius, radius);
    return path;
}

void drawLoad(QPainter& p) {
    outlined(p, polygon({{2, 5}, {9, 5}, {11, 7}, {20, 7}, {20, 19}, {2, 19}}), QColor(0xd9a520));
    outlined(p, polygon({{5, 11}, {23, 11}, {20, 19}, {2, 19}}), QColor(0xffd75e));
    // The arrow into the folder.
    outlined(p, polygon({{13, 1}, {17, 1}, {17, 5}, {19.5, 5}, {15, 9.5}, {10.5, 5}, {13, 5}}),
             QColor(0x2fa84f));
}

void drawSave(QPainter& p) {
    outlined(p, polygon({{3, 3}, {18, 3}, {21, 6}, {21, 21}, {3, 21}}), QColor(0x2f6fd0));
    outlined(p, rect(6, 3, 11, 7, 0.5), QColor(0xf4f7fb));
    outlined(p, rect(7, 13, 10, 8, 0.5), QColor(0xb8c2cc));
    // fillRect ignores the pen and brush, so this is a plain dark block over the upper rectangle,
    // with no halo.
    p.fillRect(QRectF(13.5, 4.5, 2, 4), kOutline);
}

void drawClear(QPainter& p) {
    outlined(p, polygon({{5, 7}, {19, 7}, {17.5, 22}, {6.5, 22}}), QColor(0xc9d1d9));
    outlined(p, rect(3, 4, 18, 3), QColor(0x8a96a3));
    outlined(p, rect(9, 1.5, 6, 2.5), QColor(0x8a96a3));
    // Lines use only the pen, so the brush left by outlined does not touch them.
    p.setPen(QPen(QColor(0xd32f2f), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9, 11), QPointF(15, 18));
    p.drawLine(QPointF(15, 11), QPointF(9, 18));
}

void drawCopy(QPainter& p) {
    outlined(p, rect(2, 2, 12, 15), QColor(0xdfe7f1));
    outlined(p, rect(9, 7, 12, 15), QColor(0xffffff));
    p.setPen(QPen(QColor(0x2f6fd0), 1.2));
    for (qreal y : {11.0, 14.0, 17.0})
        p.drawLine(QPointF(12, y), QPointF(18, y));
}

void drawPlay(QPainter& p) {
    outlined(p, polygon({{6, 3}, {21, 12}, {6, 21}}), QColor(0x2eaa3c));
}

void drawPause(QPainter& p) {
    outlined(p, rect(5, 3, 5, 18), QColor(0xf08c1a));
    outlined(p, rect(14, 3, 5, 18), QColor(0xf08c1a));
}

void drawTagEdit(QPainter& p) {
    QPainterPath tag = polygon({{2, 8}, {7, 3}, {16, 3}, {16, 13}, {7, 13}});
    QPainterPath hole;
    hole.addEllipse(QPointF(6.5, 8), 1.5, 1.5);
    // Subtracting the circle leaves a real hole, so the halo and the outline ring it as well.
    outlined(p, tag.subtracted(hole), QColor(0xffc83d));
    // The pencil, lying across the tag.
    outlined(p, polygon({{19, 8}, {22, 11}, {12, 21}, {8, 22}, {9, 18}}), QColor(0x3f7fd6));
    outlined(p, polygon({{9, 18}, {12, 21}, {8, 22}}), QColor(0xf5deb3));
}

void drawInfo(QPainter& p) {
    QPainterPath circle;
    circle.addEllipse(QPointF(12, 12), 10, 10);
    outlined(p, circle, QColor(0x2f6fd0));
    // With NoPen, the dot and bar are plain white shapes with no outline.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 7), 1.6, 1.6);
    p.drawRoundedRect(QRectF(10.5, 10, 3, 8.5), 1, 1);
}

void drawExit(QPainter& p) {
    outlined(p, rect(3, 2, 11, 20, 0.5), QColor(0x9c6b3c));
    p.setPen(Qt::NoPen);
    p.setBrush(kOutline);
    p.drawEllipse(QPointF(11.5, 12), 1, 1);
    outlined(p, polygon({{12, 10}, {17, 10}, {17, 6.5}, {23, 12}, {17, 17.5}, {17, 14}, {12, 14}}),
             QColor(0xe53935));
}

void draw(QPainter& p, Picture picture) {
    switch (picture) {
    case Picture::Load:
        return drawLoad(p);
    case Picture::Save:
        return drawSave(p);
    case Picture::Clear:
        return drawClear(p);
    case Picture::Copy:
        return drawCopy(p);
    case Picture::Play:
        return drawPlay(p);
    case Picture::Pause:
        return drawPause(p);
    case Picture::TagEdit:
        return drawTagEdit(p);
    case Picture::Info:
        return drawInfo(p);
    case Picture::Exit:
        return drawExit(p);
    }
}

} // namespace

QIcon icon(Picture picture) {
    return QIcon(new ButtonPictureEngine(picture));
}

QPixmap pixmap(Picture picture, int size) {
    QPixmap result(size, size);
    // Filled first, since a new QPixmap's content is undefined and the halo is translucent.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    // At 48 pixels each grid unit becomes 2 pixels, so the 1.2-unit outline is 2.4 pixels wide.
    painter.scale(size / 24.0, size / 24.0);
    draw(painter, picture);
    return result;
}

} // namespace ButtonPictures
