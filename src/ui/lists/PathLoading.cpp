#include "lists/PathLoading.h"

#include "lists/FolderLoad.h"
#include "lists/FoundSongs.h"
#include "lists/ListLine.h"
#include "lists/SongListBox.h"
#include "lists/TVarakozikForm.h"
#include "tags/TID3v1.h"
#include "widgets/MessageBoxes.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <new>
#include <optional>

namespace {

const QString kMask = QStringLiteral("*.Mp3");

// A file named on its own was chosen by the user, so WAV files count as well as MP3 files.
bool isSong(const QFileInfo& file) {
    return file.isFile() &&
           (file.suffix().compare(QLatin1String("mp3"), Qt::CaseInsensitive) == 0 ||
            file.suffix().compare(QLatin1String("wav"), Qt::CaseInsensitive) == 0);
}

// Nothing when the user cancelled a folder's load in the please-wait window.
std::optional<std::vector<std::string>> linesOf(const QStringList& paths, TVarakozikForm& wait) {
    std::vector<std::string> lines;
    TID3v1 tag;
    for (const QString& given : paths) {
        const QFileInfo info(given);
        // List lines hold full paths, as the folder scan makes them.
        const std::string path =
            QFile::encodeName(QDir::cleanPath(info.absoluteFilePath())).toStdString();
        if (info.isDir()) {
            FolderLoad load(path, kMask.toStdString());
            auto found = wait.waitFor(load);
            if (!found)
                return std::nullopt;
            lines.insert(lines.end(), std::make_move_iterator(found->begin()),
                         std::make_move_iterator(found->end()));
        } else if (isSong(info)) {
            lines.push_back(MakeListLine(path, tag));
        }
    }
    return lines;
}

} // namespace

void PathLoading::loadPaths(const QStringList& paths) {
    TVarakozikForm& wait = *VarakozikForm_;
    try {
        auto lines = linesOf(paths, wait);
        if (!lines) {
            // Cancelled: the full list stays as it was.
            wait.hide();
            return;
        }
        addFoundSongs(*controls_.BejovoListBox, std::move(*lines), kMask, wait, boxes_);
    } catch (const std::bad_alloc&) {
        wait.hide();
        boxes_.error(QStringLiteral("Nincs elég memória a betöltéshez"));
    }
}
