/*
 * Builds fonts from ordered family lists, the preferred family first and fallbacks after. make()
 * sets a pixel height, the bold flag and a sans-serif hint, so that a sans face is matched when no
 * listed family exists.
 */
#include "widgets/Fonts.h"

#include <QStringList>

namespace Fonts {
namespace {

QFont make(const QStringList& families, int pixelHeight, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    // The height is fixed in pixels, not converted from points by the screen's DPI.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

} // namespace

QFont msSansSerif(int pixelHeight, bool bold) {
    return make({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                 QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")},
                pixelHeight, bold);
}

QFont arial(int pixelHeight, bool bold) {
    return make(
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")},
        pixelHeight, bold);
}

QFont tahoma(int pixelHeight) {
    return make({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")}, pixelHeight, false);
}

} // namespace Fonts
