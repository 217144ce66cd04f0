#include "widgets/TrackBar.h"

#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>

TrackBar::TrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void TrackBar::sliderChange(SliderChange change) {
    // The filled part of the groove ends at the handle, so the same handle means the same pixels.
    if (change == SliderValueChange && handleRect() == paintedHandle_)
        return;
    QSlider::sliderChange(change);
}

void TrackBar::paintEvent(QPaintEvent* event) {
    paintedHandle_ = handleRect();
    QSlider::paintEvent(event);
}

QRect TrackBar::handleRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

void TrackBar::setValueSilently(int value) {
    const QSignalBlocker blocker(this);
    setValue(value);
}
