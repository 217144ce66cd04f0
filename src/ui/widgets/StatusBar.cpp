/*
 * Builds a row of sunken label panels, one per given width plus a last panel that stretches over
 * the rest of the bar. Panels are reached by index, and a double click on the bar is passed on as
 * a signal after the frame's own handling.
 */
#include "widgets/StatusBar.h"

#include "widgets/Look.h"

#include <QHBoxLayout>
#include <QLabel>

StatusBar::StatusBar(const QList<int>& widths, QWidget* parent) : QFrame(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    // The loop runs one past the widths: the extra panel gets no fixed width and stretch 1.
    // Example: widths {100, 80} make panels 0 and 1 fixed and panel 2 take the rest.
    for (int i = 0; i <= widths.size(); ++i) {
        auto* panel = new QLabel(this);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setObjectName(QStringLiteral("panel%1").arg(i));
        panel->setProperty("look", Look::kStatusBar);
        if (i < widths.size())
            panel->setFixedWidth(widths[i]);
        layout->addWidget(panel, i < widths.size() ? 0 : 1);
        panels_.append(panel);
    }
}

QString StatusBar::panelText(int panel) const {
    // A panel index runs from 0 to widths.size(), the stretching panel included.
    return panels_.at(panel)->text();
}

void StatusBar::setPanelText(int panel, const QString& text) {
    panels_.at(panel)->setText(text);
}

void StatusBar::setPanelAlignment(int panel, Qt::Alignment alignment) {
    // Vertical centring is always added to the horizontal alignment asked for.
    panels_.at(panel)->setAlignment(alignment | Qt::AlignVCenter);
}

void StatusBar::mouseDoubleClickEvent(QMouseEvent* event) {
    QFrame::mouseDoubleClickEvent(event);
    Q_EMIT doubleClicked();
}
