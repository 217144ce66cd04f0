#pragma once

#include <QPixmap>
#include <QStyle>
#include <QWidget>

class SkinButton;
class QStyleOptionButton;

// Draws a button's face, its picture and caption over the button's contents while only the
// caption's second line changes, as the button would draw them. Being opaque, it repaints only its
// own pixels: the button would repaint its bevel and the window's background under its rounded
// corners with it. The bevel comes from a picture drawn once per size, look and state.
class ButtonFace : public QWidget {
    Q_OBJECT
public:
    explicit ButtonFace(SkinButton* button);

    QString text() const { return text_; }
    void setText(const QString& text);
    // The button's look has changed: the bevel is drawn anew.
    void forgetBevel();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QPixmap& bevel(const QStyleOptionButton& option);

    SkinButton* button_;
    QString text_;
    QPixmap bevel_;
    QStyle::State bevelState_;
    QString bevelLook_;
};
