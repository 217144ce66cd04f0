#include "widgets/SkinButton.h"

#include "widgets/Fonts.h"
#include "widgets/Look.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimerEvent>

namespace {

// A caption that changes at every 10 ms tick (a running time) would repaint the button, and the
// skin's background under its rounded corners, a hundred times a second; no screen shows it that
// fast, so a shown button takes a new caption at most this often and the last one always shows.
constexpr int HoldOffMs = 40;

} // namespace

SkinButton::SkinButton(const QString& caption, const QString& look, QWidget* parent)
    : QPushButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFont(Fonts::arial(13, true));
    setIconSize(QSize(22, 22));
    setCaption(caption);
    Look::set(this, look);
}

void SkinButton::setCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    if (!holdOff_.isActive())
        showCaption();
}

void SkinButton::setPictureRight() {
    setLayoutDirection(Qt::RightToLeft);
}

void SkinButton::setAllRight() {
    allRight_ = true;
    update();
}

void SkinButton::paintEvent(QPaintEvent* event) {
    if (allRight_)
        paintAllRight();
    else
        QPushButton::paintEvent(event);
}

void SkinButton::paintAllRight() {
    // The style sheet's text-align cannot say this: a right-to-left layout mirrors it, and
    // without one the picture goes left of the text. So the skin draws the bevel, and we the rest.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString text = option.text;
    const QIcon picture = option.icon;
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QRect pictureRect = QStyle::alignedRect(
        Qt::LeftToRight, Qt::AlignRight | Qt::AlignVCenter, iconSize(), contents);
    picture.paint(&painter, pictureRect, Qt::AlignCenter,
                  isEnabled() ? QIcon::Normal : QIcon::Disabled);
    QRect textRect = contents;
    textRect.setRight(pictureRect.left() - 4);
    painter.drawItemText(textRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextShowMnemonic,
                         palette(), isEnabled(), text, QPalette::ButtonText);
}

void SkinButton::timerEvent(QTimerEvent* event) {
    if (event->timerId() != holdOff_.timerId()) {
        QPushButton::timerEvent(event);
        return;
    }
    holdOff_.stop();
    showCaption();
}

void SkinButton::showCaption() {
    QString shown = caption_;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (shown == text())
        return;
    setText(shown);
    if (isVisible())
        holdOff_.start(HoldOffMs, this);
}
