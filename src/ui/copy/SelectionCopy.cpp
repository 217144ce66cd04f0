#include "copy/SelectionCopy.h"

#include "app/Context.h"
#include "app/TForm1.h"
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
    Look::set(form_.FileCopyBtn, QStringLiteral("BUTTON_HUGE"));
    const auto done = qScopeGuard([this] {
        Look::set(form_.FileCopyBtn, QStringLiteral("TABLEFT"));
        copying_ = false;
    });
    try {
        copySelection();
    } catch (const PlayerError& error) {
        context_.boxes().error(QString::fromUtf8(error.what()));
    }
}

void SelectionCopy::copySelection() {
    const int count = form_.KimenoListBox->count();
    if (count < 1) {
        context_.boxes().warning(QStringLiteral(" Nincsenek a listában fileok ! "));
        return;
    }
    const FolderPicker::Choice choice = context_.copyPicker().pick();
    form_.DialogCancelled = choice.cancelled;
    form_.repaint();
    if (form_.DialogCancelled)
        return;

    const SavedPlayer saved = closePlayer();
    if (!isFolder(choice.path)) {
        context_.boxes().warning(QStringLiteral("Hibás kijelölés, nem könyvtár van kijelölve ! "));
        resumePlayer(saved);
        return;
    }
    const int done = copyFiles(count, choice.path + "/");
    resumePlayer(saved);
    context_.boxes().information(QString::number(done) + QStringLiteral(" file másolva a ") +
                                 QString::fromStdString(choice.path) +
                                 QStringLiteral("/ -könyvtárba"));
}

SelectionCopy::SavedPlayer SelectionCopy::closePlayer() {
    Player& player = context_.player();
    if (!player.isOpen())
        return {};
    SavedPlayer saved{true, player.fileName(), player.position()};
    player.stop();
    player.close();
    return saved;
}

void SelectionCopy::resumePlayer(const SavedPlayer& saved) {
    if (!saved.open)
        return;
    // A song that cannot be reopened is reported like a failed start; the copy itself is done.
    try {
        Player& player = context_.player();
        player.setFileName(saved.fileName);
        player.open();
        player.setPosition(saved.position);
        player.play();
    } catch (const PlayerError& error) {
        context_.boxes().error(QString::fromUtf8(error.what()));
    }
}

int SelectionCopy::copyFiles(int count, const std::string& targetFolder) {
    TMasolForm& window = *context_.forms.MasolForm;
    window.show();
    int item = 0;
    // The selection may lose items while events run; stop at its end.
    for (; item < count && item < form_.KimenoListBox->count(); ++item) {
        const std::string path = LinePath(form_.KimenoListBox->lines().line(item));
        window.Label1->setPath(path);
        QCoreApplication::processEvents();
        if (!CopyFileTo(path, targetFolder)) {
            window.close();
            context_.boxes().information(QStringLiteral(" File(ok) másolása nem sikerült ! "));
        }
    }
    window.close();
    return item;
}
