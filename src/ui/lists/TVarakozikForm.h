#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

class FolderLoad;
class QLabel;

// The please-wait window shown during a folder load: its title, and below it how far the load
// has come.
class TVarakozikForm : public QDialog {
    Q_OBJECT
public:
    explicit TVarakozikForm(QWidget* mainWindow);

    // Shows the window and runs load on a thread of its own while the event loop goes on, so the
    // main window keeps painting; input goes only to this window meanwhile. Esc or closing the
    // window cancels: then the result is nothing, even if the load had just finished. The window
    // stays shown for the caller to hide.
    std::optional<std::vector<std::string>> waitFor(FolderLoad& load);

private:
    void showProgress(const FolderLoad& load);

    QLabel* progress_;
};
