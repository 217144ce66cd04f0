#pragma once

#include <QPushButton>

class ButtonFace;
class QStyleOptionButton;

// A skinned button with a picture. Its caption is kept exactly as the program sets it; a "\r\n"
// or a lone "\r" in it shows as a line break. While a shown two-line caption changes only in its
// second line (a running time), the new text is drawn over the button's face, and text() keeps
// the caption the button had when that began.
class SkinButton : public QPushButton {
    Q_OBJECT
public:
    SkinButton(const QString& caption, const QString& look, QWidget* parent);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    // The caption as it shows, with line breaks.
    QString shownText() const;
    QStyleOptionButton styleOption() const;
    // Puts the picture right of the text.
    void setPictureRight();
    // Puts the picture at the right edge and the text right-aligned beside it.
    void setAllRight();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showCaption();
    bool onlySecondLineChanges(const QString& shown) const;
    void showFace(const QString& shown);
    void placeFace();
    void paintAllRight();

    QString caption_;
    ButtonFace* face_;
    bool allRight_ = false;
};
