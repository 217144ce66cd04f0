#pragma once

#include <QBasicTimer>
#include <QPushButton>

// A skinned button with a picture. Its caption is kept exactly as the program sets it; a "\r\n"
// or a lone "\r" in it shows as a line break.
class SkinButton : public QPushButton {
    Q_OBJECT
public:
    SkinButton(const QString& caption, const QString& look, QWidget* parent);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    // Puts the picture right of the text.
    void setPictureRight();
    // Puts the picture at the right edge and the text right-aligned beside it.
    void setAllRight();

protected:
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showCaption();
    void paintAllRight();

    QString caption_;
    QBasicTimer holdOff_;
    bool allRight_ = false;
};
