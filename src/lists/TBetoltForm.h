#pragma once

#include <QDialog>

// The what-to-load dialog.
class TBetoltForm : public QDialog {
    Q_OBJECT
public:
    explicit TBetoltForm(QWidget* mainWindow);
};
