#pragma once

#include <QVariantMap>
#include <string>

// A song as MPRIS describes it: title, artist and album from its tags, length, file URL and an
// id of its own. The tags are read again only when the song changes.
class MprisMetadata {
public:
    // lengthMs 0: not known. No song: the empty map.
    const QVariantMap& of(const std::string& song, int lengthMs);

private:
    void readTags();

    std::string song_;
    int lengthMs_ = 0;
    // Counts the songs described, for their ids.
    int number_ = 0;
    QVariantMap tags_;
    QVariantMap map_;
};
