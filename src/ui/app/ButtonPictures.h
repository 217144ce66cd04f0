#pragma once

#include <QIcon>

// The pictures of the program's buttons, drawn in code so that they stay crisp at any size and
// read on light and dark skins alike (coloured shapes with a dark outline).
namespace ButtonPictures {
enum class Picture { Load, Save, Clear, Copy, Play, Pause, TagEdit, Info, Exit };

QIcon icon(Picture picture);
} // namespace ButtonPictures
