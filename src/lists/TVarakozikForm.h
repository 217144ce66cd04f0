#pragma once

#include <QDialog>

// The please-wait window shown during a folder search.
class TVarakozikForm : public QDialog {
    Q_OBJECT
public:
    explicit TVarakozikForm(QWidget* mainWindow);
};
