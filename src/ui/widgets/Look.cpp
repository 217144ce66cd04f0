#include "widgets/Look.h"

#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace Look {

void set(QWidget* widget, const QString& look) {
    if (of(widget) == look)
        return;
    widget->setProperty("look", look);
    // Style sheets read dynamic properties only when the widget is polished again.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

QString of(const QWidget* widget) {
    return widget->property("look").toString();
}

} // namespace Look
