#pragma once

#include <QDialog>

// The please-wait window shown during a folder search: only its title bar shows.
class TVarakozikForm : public QDialog {
    Q_OBJECT
public:
    explicit TVarakozikForm(QWidget* mainWindow);

    // Shows the window and paints it now, since the search that follows blocks the event loop.
    void showNow();
};
