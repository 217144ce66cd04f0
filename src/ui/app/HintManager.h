#pragma once

#include <QObject>
#include <QTimer>

class QLabel;
class QWidget;

// Shows the hint of any widget of the program as a balloon in the "HINT" look: black text, at
// most 125 pixels wide, up and to the right of the pointer, hidden again after two seconds.
class HintManager : public QObject {
    Q_OBJECT
public:
    // The balloon belongs to owner; the manager watches the whole application.
    explicit HintManager(QWidget* owner);

    QLabel* balloon() const { return balloon_; }
    void showHint(const QString& text, QPoint pointer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* balloon_;
    QTimer hideTimer_;
};
