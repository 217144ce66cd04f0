/*
 * A push button with a pointing-hand cursor, a bold 13-pixel font and 22-pixel icons. Its caption
 * is shown with every kind of line break turned into \n.
 */
#include "app/SkinButton.h"

#include "app/Fonts.h"
#include "app/Look.h"

SkinButton::SkinButton(const QString& caption, const QString& look, QWidget* parent)
    : QPushButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFont(Fonts::arial(13, true));
    setIconSize(QSize(22, 22));
    setCaption(caption);
    Look::set(this, look);
}

void SkinButton::setCaption(const QString& caption) {
    if (caption == caption_ && !text().isEmpty())
        return;
    caption_ = caption;
    QString shown = caption;
    // CRLF is replaced first so it becomes one \n, not two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setText(shown);
}

void SkinButton::setPictureRight() {
    setLayoutDirection(Qt::RightToLeft);
}
