#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures of the program's buttons, drawn in code so that they stay crisp at any size and
// read on light and dark skins alike (coloured shapes with a dark outline).
namespace ButtonPictures {
enum class Picture { Load, Save, Clear, Copy, Play, Pause, TagEdit, Info, Exit };

// Drawn at the size it is shown at, when first shown (ButtonPictureEngine).
QIcon icon(Picture picture);
// The picture drawn at size x size pixels, rather than scaled, so thin lines stay sharp.
QPixmap pixmap(Picture picture, int size);
} // namespace ButtonPictures
