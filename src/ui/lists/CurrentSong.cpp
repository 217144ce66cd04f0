/*
 * Stores the song path and emits changed on every set, even an unchanged one.
 */
#include "lists/CurrentSong.h"

void CurrentSong::setPath(const std::string& path) {
    path_ = path;
    Q_EMIT changed(path_);
}
