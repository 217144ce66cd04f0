/*
 * A mouse-transparent, opaque child of a SkinButton that paints the button's face with its own
 * text. paintEvent draws the cached bevel, then the style's label and, when focused, its focus
 * frame. bevel() redraws the picture only when the size, pixel ratio, state or look differs from
 * the cached one, or after forgetBevel().
 */
#include "widgets/ButtonFace.h"

#include "widgets/Look.h"
#include "widgets/SkinButton.h"

#include <QPainter>
#include <QStyleOptionButton>

ButtonFace::ButtonFace(SkinButton* button) : QWidget(button), button_(button) {
    // Qt then paints nothing beneath it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Clicks go through to the button.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void ButtonFace::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    update();
}

void ButtonFace::forgetBevel() {
    bevel_ = QPixmap();
}

// What the style draws for a whole button, with the bevel from the picture.
void ButtonFace::paintEvent(QPaintEvent*) {
    QStyleOptionButton option = button_->styleOption();
    option.text = text_;
    QStyle* style = button_->style();
    QPainter painter(this);
    painter.setFont(button_->font());
    // This moves drawing into the button's coordinates, where option.rect lies, so only the face's
    // share of the button shows.
    painter.translate(-pos());
    painter.drawPixmap(0, 0, bevel(option));
    QStyleOptionButton label = option;
    label.rect = style->subElementRect(QStyle::SE_PushButtonContents, &option, button_);
    style->drawControl(QStyle::CE_PushButtonLabel, &label, &painter, button_);
    if (!(option.state & QStyle::State_HasFocus))
        return;
    QStyleOptionFocusRect focus;
    // The base-class assignment copies the state, palette, rect and direction into the focus
    // option.
    focus.QStyleOption::operator=(option);
    focus.rect = style->subElementRect(QStyle::SE_PushButtonFocusRect, &option, button_);
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, button_);
}

const QPixmap& ButtonFace::bevel(const QStyleOptionButton& option) {
    const qreal ratio = devicePixelRatioF();
    const QString look = Look::of(button_);
    if (!bevel_.isNull() && bevel_.deviceIndependentSize() == QSizeF(option.rect.size()) &&
        bevel_.devicePixelRatio() == ratio && bevelState_ == option.state && bevelLook_ == look)
        return bevel_;
    // The pixmap's size is in device pixels; for example, 80x30 at ratio 1.5 gives 120x45.
    bevel_ = QPixmap(option.rect.size() * ratio);
    bevel_.setDevicePixelRatio(ratio);
    // Pixels that the style leaves unpainted stay transparent.
    bevel_.fill(Qt::transparent);
    QPainter painter(&bevel_);
    button_->style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, button_);
    bevelState_ = option.state;
    bevelLook_ = look;
    return bevel_;
}
