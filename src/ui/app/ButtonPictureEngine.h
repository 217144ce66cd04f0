#pragma once

#include "app/ButtonPictures.h"

#include <QIconEngine>
#include <map>
#include <utility>

// A button picture drawn at each size and mode when first asked for: a button shows one size,
// and drawing every common size of every picture beforehand cost start-up time. The other modes
// (a focused or disabled button's) come from the style, as for an icon made of pixmaps.
class ButtonPictureEngine : public QIconEngine {
public:
    explicit ButtonPictureEngine(ButtonPictures::Picture picture) : picture_(picture) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;

private:
    ButtonPictures::Picture picture_;
    std::map<std::pair<int, QIcon::Mode>, QPixmap> drawn_;
};
