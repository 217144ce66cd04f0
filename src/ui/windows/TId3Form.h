#pragma once

#include <QDialog>

// The single-tag edit window: created at start-up and never shown.
class TId3Form : public QDialog {
    Q_OBJECT
public:
    explicit TId3Form(QWidget* mainWindow);
};
