#pragma once

#include <QFrame>
#include <QList>

class QLabel;

// A status bar of fixed-width text panels; the last panel takes the rest of the bar.
class StatusBar : public QFrame {
    Q_OBJECT
public:
    // widths: one entry per panel but the last.
    StatusBar(const QList<int>& widths, QWidget* parent);

    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);
    void setPanelAlignment(int panel, Qt::Alignment alignment);

Q_SIGNALS:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QList<QLabel*> panels_;
};
