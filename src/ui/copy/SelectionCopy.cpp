#include "copy/SelectionCopy.h"

#include "copy/CopyFileTo.h"
#include "copy/TMasolForm.h"
#include "lists/FolderPicker.h"
#include "lists/ListLine.h"
#include "lists/SongListBox.h"
#include "playback/Player.h"
#include "widgets/Look.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PathLabel.h"
#include "widgets/SkinButton.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <filesystem>

namespace {

bool isFolder(const std::string& path) {
    std::error_code ignored;
    return !path.empty() && path.front() == '/' && std::filesystem::is_directory(path, ignored);
}

} // namespace

void SelectionCopy::FileCopyBtnClick() {
    // The copy lets window events run, so the button can be pressed again inside it.
    if (copying_)
        return;
    copying_ = true;
    Look::set(controls_.FileCopyBtn, Look::kButtonHuge);
    const auto done = qScopeGuard([this] {
        Look::set(controls_.FileCopyBtn, Look::kTabLeft);
        copying_ = false;
    });
    try {
        copySelection();
    } catch (const PlayerError& error) {
        dialogs_.boxes.error(QString::fromUtf8(error.what()));
    }
}

void SelectionCopy::copySelection() {
    const int count = controls_.KimenoListBox->count();
    if (count < 1) {
        dialogs_.boxes.warning(QStringLiteral(" Nincsenek a listában fileok ! "));
        return;
    }
    const FolderPicker::Choice choice = dialogs_.folderPicker.pick();
    DialogCancelled = choice.cancelled;
    controls_.FileCopyBtn->window()->repaint();
    if (DialogCancelled)
        return;

    const SavedPlayer saved = closePlayer();
    if (!isFolder(choice.path)) {
        dialogs_.boxes.warning(QStringLiteral("Hibás kijelölés, nem könyvtár van kijelölve ! "));
        resumePlayer(saved);
        return;
    }
    const int done = copyFiles(count, choice.path + "/");
    resumePlayer(saved);
    dialogs_.boxes.information(QString::number(done) + QStringLiteral(" file másolva a ") +
                               QString::fromStdString(choice.path) +
                               QStringLiteral("/ -könyvtárba"));
}

SelectionCopy::SavedPlayer SelectionCopy::closePlayer() {
    if (!player_.isOpen())
        return {};
    SavedPlayer saved{true, player_.fileName(), player_.position()};
    player_.stop();
    player_.close();
    return saved;
}

void SelectionCopy::resumePlayer(const SavedPlayer& saved) {
    if (!saved.open)
        return;
    // A song that cannot be reopened is reported like a failed start; the copy itself is done.
    try {
        player_.setFileName(saved.fileName);
        player_.open();
        player_.setPosition(saved.position);
        player_.play();
    } catch (const PlayerError& error) {
        dialogs_.boxes.error(QString::fromUtf8(error.what()));
    }
}

int SelectionCopy::copyFiles(int count, const std::string& targetFolder) {
    TMasolForm& window = dialogs_.MasolForm;
    window.show();
    int item = 0;
    // The selection may lose items while events run; stop at its end.
    for (; item < count && item < controls_.KimenoListBox->count(); ++item) {
        const std::string path = LinePath(controls_.KimenoListBox->lines().line(item));
        window.Label1->setPath(path);
        QCoreApplication::processEvents();
        if (!CopyFileTo(path, targetFolder)) {
            window.close();
            dialogs_.boxes.information(QStringLiteral(" File(ok) másolása nem sikerült ! "));
        }
    }
    window.close();
    return item;
}
