#pragma once

#include <QDialog>

// The tag editor window.
class TId3EditForm : public QDialog {
    Q_OBJECT
public:
    explicit TId3EditForm(QWidget* mainWindow);
};
