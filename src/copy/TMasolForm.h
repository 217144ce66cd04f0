/*
 * Declares the dialog shown while copying, parented to the main window.
 */
#pragma once

#include <QDialog>

// The copy-in-progress window.
class TMasolForm : public QDialog {
    Q_OBJECT
public:
    explicit TMasolForm(QWidget* mainWindow);
};
