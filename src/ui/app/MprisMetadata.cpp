/*
 * Builds the MPRIS metadata map for a song and caches it. of rebuilds the map only when the song
 * or the length differs from the last call. readTags rereads the file's tags only when the song
 * changes. Each new song bumps a counter that names its track id.
 */
#include "app/MprisMetadata.h"

#include "tags/TID3v1.h"
#include "tags/TID3v2.h"
#include "tags/TagText.h"

#include <QDBusObjectPath>
#include <QFile>
#include <QFileInfo>

namespace {

// An ID3v2 field, or the ID3v1 one where the first is missing, as screen text.
QString pick(const std::string& v2, const std::string& v1) {
    // ID3v2 wins whenever its field is non-empty, even if ID3v1 holds more.
    return QString::fromStdString(TagText::toUtf8(v2.empty() ? v1 : v2));
}

// Percent-encoded bytes, since a Linux file name need not be UTF-8.
QString fileUrl(const std::string& path) {
    return QStringLiteral("file://") +
           QString::fromLatin1(QByteArray::fromStdString(path).toPercentEncoding("/"));
}

} // namespace

const QVariantMap& MprisMetadata::of(const std::string& song, int lengthMs) {
    if (song == song_ && lengthMs == lengthMs_)
        return map_;
    if (song != song_) {
        song_ = song;
        // Returning to an earlier song still counts as a change, so it gets a new track id.
        ++number_;
        readTags();
    }
    lengthMs_ = lengthMs;
    map_.clear();
    if (song_.empty())
        return map_;
    map_ = tags_;
    // Track ids are object paths outside /org/mpris.
    map_.insert(QStringLiteral("mpris:trackid"),
                QVariant::fromValue(QDBusObjectPath(
                    QStringLiteral("/hu/zenerosta/Zenerosta/song/%1").arg(number_))));
    map_.insert(QStringLiteral("xesam:url"), fileUrl(song_));
    // The value is widened before multiplying, since an int in microseconds overflows past about
    // 35 minutes.
    if (lengthMs_ > 0)
        map_.insert(QStringLiteral("mpris:length"), qlonglong(lengthMs_) * 1000);
    return map_;
}

void MprisMetadata::readTags() {
    tags_.clear();
    if (song_.empty())
        return;
    TID3v1 v1;
    v1.LoadTag(song_);
    TID3v2 v2;
    v2.LoadTag(song_);
    QString title = pick(v2.Title(), v1.Title());
    // Without any title tag, "a.live.mp3" shows as "a.live".
    if (title.isEmpty())
        title = QFileInfo(QFile::decodeName(QByteArray::fromStdString(song_))).completeBaseName();
    tags_.insert(QStringLiteral("xesam:title"), title);
    if (const QString artist = pick(v2.Artist(), v1.Artist()); !artist.isEmpty())
        tags_.insert(QStringLiteral("xesam:artist"), QStringList{artist});
    if (const QString album = pick(v2.Album(), v1.Album()); !album.isEmpty())
        tags_.insert(QStringLiteral("xesam:album"), album);
}
