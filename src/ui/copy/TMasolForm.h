#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

class PathLabel;
class QLabel;
class QProgressBar;

// Shows which file is being copied and how far the copy is; not modal, so the main window stays
// usable meanwhile.
class TMasolForm : public QDialog {
    Q_OBJECT
public:
    explicit TMasolForm(QWidget* mainWindow);

    // The file under way: its path and its place among all (from 1).
    void showFile(const std::string& path, int number, int count);
    // Bytes copied of all files.
    void showBytes(std::int64_t copied, std::int64_t total);

    PathLabel* Label1;
    QLabel* CountLabel;
    QProgressBar* BytesBar;

Q_SIGNALS:
    void stopAsked();

protected:
    // Esc, or a close by the window manager, stops the copy as well as closing the window.
    void reject() override;
};
