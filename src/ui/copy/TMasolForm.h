#pragma once

#include <QDialog>

class PathLabel;

// Shows which file is being copied; not modal, so the main window stays usable meanwhile.
class TMasolForm : public QDialog {
    Q_OBJECT
public:
    explicit TMasolForm(QWidget* mainWindow);

    PathLabel* Label1;
};
