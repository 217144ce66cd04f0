/*
 * Holds the built-in skins as a static list of display names paired with functions that build
 * their style sheets. Each function passes four colours to one shared template: the widget face,
 * the SkinButton background, the text and border colour, and the background of buttons whose look
 * property is BUTTON_HUGE. The song list box gets the same fixed colours in every skin.
 */
#include "app/Skins.h"

namespace {

// Shared shape of every skin; each skin fills in its colours.
QString sheet(const QString& face, const QString& button, const QString& text, const QString& huge)
{
    // A single multi-argument arg fills every occurrence of each marker in one pass, so %3 colours
    // both the text and the borders, and a colour is never scanned for markers again.
    return QStringLiteral(
               "QWidget { background: %1; color: %3; }"
               "SkinButton { background: %2; border: 1px solid %3; border-radius: 4px; }"
               "SkinButton[look=\"BUTTON_HUGE\"] { background: %4; color: white; "
               "border: 2px solid %3; }"
               "SongListBox { background: rgb(194, 210, 218); color: black; }")
        .arg(face, button, text, huge);
}

QString wood() { return sheet(QStringLiteral("#c8a27a"), QStringLiteral("#a0703c"), QStringLiteral("#2b1a0c"), QStringLiteral("#d2401e")); }
QString darkGlass() { return sheet(QStringLiteral("#2a2d33"), QStringLiteral("#454a55"), QStringLiteral("#e8e8e8"), QStringLiteral("#1e90ff")); }
QString office12() { return sheet(QStringLiteral("#dbe6f4"), QStringLiteral("#c3d5ee"), QStringLiteral("#15428b"), QStringLiteral("#f9a825")); }
QString wlm() { return sheet(QStringLiteral("#e5f1fb"), QStringLiteral("#bcdcf4"), QStringLiteral("#1b3a5c"), QStringLiteral("#39a935")); }
QString winter2003() { return sheet(QStringLiteral("#eef3fa"), QStringLiteral("#d6e2f2"), QStringLiteral("#1c2f4d"), QStringLiteral("#c2185b")); }
QString cappuccino() { return sheet(QStringLiteral("#e8d9c4"), QStringLiteral("#b9936c"), QStringLiteral("#3e2a1a"), QStringLiteral("#7b3f00")); }
QString cold() { return sheet(QStringLiteral("#dfe9ee"), QStringLiteral("#b0c8d4"), QStringLiteral("#20323b"), QStringLiteral("#00838f")); }
QString bluePlastic() { return sheet(QStringLiteral("#6fa0d8"), QStringLiteral("#3f78c0"), QStringLiteral("#0b1f3a"), QStringLiteral("#ff6f00")); }

} // namespace

const QList<Skin>& builtInSkins()
{
    // Built once, on the first call, and shared by every caller. The entries are given the
    // functions themselves, not sheets that have already been built.
    static const QList<Skin> skins = {
        {QStringLiteral("Wood (internal)"), wood},
        {QStringLiteral("DarkGlass (internal)"), darkGlass},
        {QStringLiteral("Office12Style (internal)"), office12},
        {QStringLiteral("WLM (internal)"), wlm},
        {QStringLiteral("Winter2003 (internal)"), winter2003},
        {QStringLiteral("Cappuccino (internal)"), cappuccino},
        {QStringLiteral("Cold (internal)"), cold},
        {QStringLiteral("BluePlastic (internal)"), bluePlastic},
    };
    return skins;
}
