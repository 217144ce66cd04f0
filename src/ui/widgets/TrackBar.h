#pragma once

#include <QSlider>

// A horizontal track bar that repaints on a change of its value only when its handle moves on the
// screen: the seek bar is set a hundred times a second, its handle moves a pixel far less often.
class TrackBar : public QSlider {
    Q_OBJECT
public:
    explicit TrackBar(QWidget* parent);

    // Sets the value without running the bar's change handler: a move of the program's, not the
    // user's.
    void setValueSilently(int value);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect handleRect() const;

    QRect paintedHandle_;
};
