#pragma once

#include <QDialog>

// The file information window.
class TInfoForm : public QDialog {
    Q_OBJECT
public:
    explicit TInfoForm(QWidget* mainWindow);
};
