#pragma once

#include <QFont>

// The original fonts are Windows fonts; these are close sans-serif stand-ins at the same pixel
// heights (Liberation Sans has Arial's metrics).
namespace Fonts {
QFont msSansSerif(int pixelHeight, bool bold = false);
QFont arial(int pixelHeight, bool bold = false);
QFont tahoma(int pixelHeight);
} // namespace Fonts
