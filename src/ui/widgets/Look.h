#pragma once

#include <QString>

class QWidget;

// A control's look is the name of the skin section that draws it ("TABRIGHT", "BUTTON_HUGE"...),
// kept as the widget property "look" that the skins' style sheets select on.
namespace Look {
void set(QWidget* widget, const QString& look);
QString of(const QWidget* widget);
} // namespace Look
