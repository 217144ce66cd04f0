#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// A modal window blocks the test's own code until it closes, so what the user does in it is
// queued beforehand: action runs once the next modal window is shown.
inline void whenModal(std::function<void(QWidget*)> action) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        action(modal);
    });
    poll->start();
}
