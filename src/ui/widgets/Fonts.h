#pragma once

#include <QFont>

// The original fonts are Windows fonts, used where installed; otherwise close sans-serif
// stand-ins at the same pixel heights: Liberation Sans has Arial's metrics and is near MS Sans
// Serif's widths, DejaVu Sans is a humanist face like Tahoma.
namespace Fonts {
QFont msSansSerif(int pixelHeight, bool bold = false);
QFont arial(int pixelHeight, bool bold = false);
QFont tahoma(int pixelHeight);
} // namespace Fonts
