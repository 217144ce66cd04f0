/*
 * Draws a skinned push button whose caption may change many times a second. When only the second
 * line of a visible two-line caption changes, the new text goes to an overlay face laid over the
 * contents rectangle, leaving the button's own text, and the repaint of everything beneath it,
 * alone. Any other change hides the face and sets the text. The face is placed again on resize and
 * on a style, font or palette change. With setAllRight the style draws only the bevel, and the
 * button paints its picture and text itself.
 */
#include "widgets/SkinButton.h"

#include "widgets/ButtonFace.h"
#include "widgets/Fonts.h"
#include "widgets/Look.h"

#include <QEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

QString firstLine(const QString& text) {
    return text.section(QLatin1Char('\n'), 0, 0);
}

} // namespace

SkinButton::SkinButton(const QString& caption, const QString& look, QWidget* parent)
    : QPushButton(parent), face_(new ButtonFace(this)) {
    setCursor(Qt::PointingHandCursor);
    setFont(Fonts::arial(13, true));
    setIconSize(QSize(22, 22));
    // caption_ starts empty, so an empty caption here changes nothing and shows no text.
    setCaption(caption);
    Look::set(this, look);
}

void SkinButton::setCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    showCaption();
}

QString SkinButton::shownText() const {
    // While the face shows, it holds the current caption and text() still holds the earlier one.
    return face_->isHidden() ? text() : face_->text();
}

QStyleOptionButton SkinButton::styleOption() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return option;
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

void SkinButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    placeFace();
}

void SkinButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::PaletteChange) {
        // A new style, font or palette can change the bevel and the contents rectangle, so the
        // face is told to forget its bevel and is placed again.
        face_->forgetBevel();
        placeFace();
    }
}

void SkinButton::paintAllRight() {
    // The style sheet's text-align cannot say this: a right-to-left layout mirrors it, and
    // without one the picture goes left of the text. So the skin draws the bevel, and we the rest.
    QStylePainter painter(this);
    QStyleOptionButton option = styleOption();
    const QString text = option.text;
    const QIcon picture = option.icon;
    // The text and picture are taken out of the option so that the style draws the bevel alone.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // The picture sits at the right edge of the contents rectangle, centred vertically at the icon
    // size (22×22 by default here); the text ends 4 pixels left of it.
    const QRect pictureRect = QStyle::alignedRect(
        Qt::LeftToRight, Qt::AlignRight | Qt::AlignVCenter, iconSize(), contents);
    picture.paint(&painter, pictureRect, Qt::AlignCenter,
                  isEnabled() ? QIcon::Normal : QIcon::Disabled);
    QRect textRect = contents;
    textRect.setRight(pictureRect.left() - 4);
    painter.drawItemText(textRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextShowMnemonic,
                         palette(), isEnabled(), text, QPalette::ButtonText);
}

void SkinButton::showCaption() {
    QString shown = caption_;
    // Windows line ends are turned into one break each before lone carriage returns are, so "\r\n"
    // never becomes two breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (onlySecondLineChanges(shown)) {
        showFace(shown);
        return;
    }
    // Hiding the face lets the button's own text, set next, show again.
    face_->hide();
    setText(shown);
}

// Setting the button's text would repaint all of it, the window's background beneath included.
bool SkinButton::onlySecondLineChanges(const QString& shown) const {
    // Example: "Play\n0:01" becoming "Play\n0:02" goes to the face; a new first line, a one-line
    // caption, a hidden button or an all-right button sets the text instead.
    return isVisible() && !allRight_ && shown.count(QLatin1Char('\n')) == 1 &&
           text().count(QLatin1Char('\n')) == 1 && firstLine(shown) == firstLine(text());
}

void SkinButton::showFace(const QString& shown) {
    face_->setText(shown);
    // A face already showing keeps its place and only takes the new text.
    if (!face_->isHidden())
        return;
    placeFace();
    face_->show();
}

void SkinButton::placeFace() {
    const QStyleOptionButton option = styleOption();
    // The face covers exactly the area the style gives the button's contents.
    face_->setGeometry(style()->subElementRect(QStyle::SE_PushButtonContents, &option, this));
}
