/*
 * Copies the file of each line of KimenoListBox into a folder the user picks, closing a playing
 * song meanwhile and resuming it afterwards. FileCopyBtnClick blocks re-entry and restores the
 * button's look; copySelection asks for the folder and closes the player, then copyFiles runs each
 * file through a BackgroundCopy while a timer feeds byte progress into the TMasolForm window. The
 * window's stop request sets the copy's stop flag, which ends the loop after the current file.
 * Each file not copied gets a message box, and the count of copied ones is shown at the end.
 */
#include "copy/SelectionCopy.h"

#include "copy/BackgroundCopy.h"
#include "copy/CopyFileTo.h"
#include "copy/TMasolForm.h"
#include "files/File.h"
#include "lists/FolderPicker.h"
#include "lists/ListLine.h"
#include "lists/SongListBox.h"
#include "playback/Player.h"
#include "widgets/Look.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PathLabel.h"
#include "widgets/SkinButton.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>
#include <QTimer>
#include <filesystem>
#include <numeric>
#include <vector>

namespace {

bool isFolder(const std::string& path) {
    std::error_code ignored;
    // Only an absolute path naming an existing directory passes; an accept with no folder selected
    // fails here, and a stat error counts as false.
    return !path.empty() && path.front() == '/' && std::filesystem::is_directory(path, ignored);
}

QString named(const QString& text, const std::string& path) {
    // Puts the path, decoded from the local file-name encoding, into the message's %1.
    return text.arg(QFile::decodeName(QByteArray::fromStdString(path)));
}

// A few times a second is what a user can follow.
constexpr int ProgressInterval = 200; // ms

} // namespace

void SelectionCopy::FileCopyBtnClick() {
    // The copy lets window events run, so the button can be pressed again inside it.
    if (copying_)
        return;
    copying_ = true;
    Look::set(controls_.FileCopyBtn, Look::kButtonHuge);
    // The guard puts back the normal look and clears the flag on every way out, including an
    // exception leaving copySelection.
    const auto done = qScopeGuard([this] {
        Look::set(controls_.FileCopyBtn, Look::kTabLeft);
        copying_ = false;
    });
    try {
        // A PlayerError from the copy is shown as an error box; other exceptions go on to the
        // caller.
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
    // Written to the main window's flag before it is checked here, so the main window can also see
    // that the picker was left with Esc.
    DialogCancelled = choice.cancelled;
    // Repaints the main window now, so the area under the closed picker is redrawn before the long
    // copy begins.
    controls_.FileCopyBtn->window()->repaint();
    if (DialogCancelled)
        return;

    // The player is closed before the folder check, so the not-a-folder branch has to resume it as
    // well.
    const SavedPlayer saved = closePlayer();
    if (!isFolder(choice.path)) {
        dialogs_.boxes.warning(QStringLiteral("Hibás kijelölés, nem könyvtár van kijelölve ! "));
        resumePlayer(saved);
        return;
    }
    // The target gets a trailing slash: /home/u/Music becomes /home/u/Music/.
    const int copied = copyFiles(count, choice.path + "/");
    resumePlayer(saved);
    dialogs_.boxes.information(QString::number(copied) + QStringLiteral(" file másolva a ") +
                               QString::fromStdString(choice.path) +
                               QStringLiteral("/ -könyvtárba"));
}

// Only a song that is playing is closed, and resumed afterwards; one paused, stopped or ended
// stays as it was, so the copy never starts a song the user was not listening to.
SelectionCopy::SavedPlayer SelectionCopy::closePlayer() {
    if (player_.mode() != PlayerMode::Playing)
        return {};
    // File and position are kept so resumePlayer can reopen the song and seek back to the same
    // point.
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
        // The file is set and opened before the position, which needs an open song.
        player_.setFileName(saved.fileName);
        player_.open();
        player_.setPosition(saved.position);
        player_.play();
    } catch (const PlayerError& error) {
        dialogs_.boxes.error(QString::fromUtf8(error.what()));
    }
}

int SelectionCopy::copyFiles(int count, const std::string& targetFolder) {
    removeLeftoverCopies(targetFolder);
    TMasolForm& window = *dialogs_.MasolForm;
    BackgroundCopy copy;
    // Sizes are taken once up front; a path whose size cannot be had counts as 0, so the total
    // covers only what could be measured.
    const std::vector<std::int64_t> sizes = sizesOf(count);
    const std::int64_t total = std::accumulate(sizes.begin(), sizes.end(), std::int64_t(0));
    std::int64_t done = 0;
    QTimer progress;
    progress.setInterval(ProgressInterval);
    // Finished files' bytes plus the running file's: with done at 30 MB, 5 MB of the current file
    // copied and a 100 MB total, the bar shows 350 of 1000 steps.
    QObject::connect(&progress, &QTimer::timeout,
                     [&] { window.showBytes(done + copy.copied(), total); });
    // The connection is kept so it can be cut before the window closes; the lambda holds the local
    // copy by reference.
    const QMetaObject::Connection stop =
        QObject::connect(&window, &TMasolForm::stopAsked, [&copy] { copy.stop(); });
    window.show();
    progress.start();
    int copied = 0;
    // The selection may lose items while events run; stop at its end.
    for (int item = 0; item < count && item < controls_.KimenoListBox->count() && !copy.stopped();
         ++item) {
        const std::string path = pathOf(item);
        window.showFile(path, item + 1, count);
        window.showBytes(done, total);
        // Lets the window paint the new name and count before the copy takes over.
        QCoreApplication::processEvents();
        const CopyResult result = copy.run(path, targetFolder);
        // Adds 1 only for Copied.
        copied += result == CopyResult::Copied;
        // done advances by the measured size whatever the result, so failed or skipped files still
        // move the bar on.
        done += sizes[std::size_t(item)];
        report(result, path);
    }
    // Cut before closing: closing the dialog goes through reject, which emits stopAsked, and the
    // copy object is about to leave scope.
    QObject::disconnect(stop);
    window.close();
    return copied;
}

std::vector<std::int64_t> SelectionCopy::sizesOf(int count) const {
    std::vector<std::int64_t> sizes;
    for (int item = 0; item < count; ++item)
        sizes.push_back(regularFileSize(pathOf(item)).value_or(0));
    return sizes;
}

std::string SelectionCopy::pathOf(int item) const {
    return LinePath(controls_.KimenoListBox->lines().line(item));
}

void SelectionCopy::report(CopyResult result, const std::string& path) {
    switch (result) {
    case CopyResult::Failed:
        // One general message per failed file, without its path.
        dialogs_.boxes.information(QStringLiteral(" File(ok) másolása nem sikerült ! "));
        break;
    case CopyResult::NotRegularFile:
        dialogs_.boxes.warning(
            named(QStringLiteral("A(z) „%1” nem másolható: nem közönséges fájl."), path));
        break;
    case CopyResult::SameFile:
        dialogs_.boxes.warning(
            named(QStringLiteral("A(z) „%1” nem másolható: a cél maga a forrásfájl."), path));
        break;
    // A file given up on request needs no message.
    case CopyResult::Copied:
    case CopyResult::Stopped:
        break;
    }
}
