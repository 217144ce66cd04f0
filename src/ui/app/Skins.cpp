/*
 * Builds the eight built-in skins by filling one shared Qt style sheet template with a palette per
 * skin. The template is read once from the Qt resource file and names its colours as "@key"
 * tokens. fill() copies the template piece by piece and swaps each token for the palette member
 * that kKeys maps that key to. Each skin is a function returning a Palette of style sheet value
 * strings. builtInSkins() pairs each with its display name and a function pointer that rebuilds
 * the sheet whenever it is asked for, so no sheet is made until a skin is applied.
 */
#include "app/Skins.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// The colours and brushes of one skin; the shared style sheet names them as "@key".
struct Palette {
    const char* form;     // window background
    const char* text;     // text on the window
    const char* pathBack; // plate behind the black path text
    const char* panel;    // panels and frames
    const char* frame;    // borders of panels, lists and bars
    // Inserted verbatim into the sheet, so the string carries its own unit, e.g. "@radius" becomes
    // "10px" for the blue plastic skin.
    const char* radius;   // corner radius of panels and plain buttons
    const char* btn;      // buttons
    const char* btnHover;
    const char* btnDown;
    const char* btnText;
    const char* btnBorder;
    const char* huge; // a button whose operation runs
    const char* hugeText;
    const char* hugeBorder;
    const char* list;   // list boxes, under black text
    const char* accent; // selection, filled part of sliders
    const char* accentText;
    const char* groove; // slider grooves, scroll bar troughs
    const char* handle; // slider and scroll bar grips
    const char* handleBorder;
    const char* status; // status bars
    const char* statusText;
    const char* hint; // hint balloons
    const char* hintBorder;
    const char* menu; // the skin menu and other popups
    const char* edit; // edit fields
    const char* editText;
};

// The token names that fill() understands, each tied to the Palette member holding its value. The
// 27 entries match the 27 members one to one. A member added to Palette without an entry here is
// never substituted, and its token stays in the sheet as written.
const struct {
    const char* key;
    // A pointer to member, so palette.*value reads the same field from whichever palette is being
    // filled.
    const char* Palette::*value;
} kKeys[] = {
    {"form", &Palette::form},
    {"text", &Palette::text},
    {"pathBack", &Palette::pathBack},
    {"panel", &Palette::panel},
    {"frame", &Palette::frame},
    {"radius", &Palette::radius},
    {"btn", &Palette::btn},
    {"btnHover", &Palette::btnHover},
    {"btnDown", &Palette::btnDown},
    {"btnText", &Palette::btnText},
    {"btnBorder", &Palette::btnBorder},
    {"huge", &Palette::huge},
    {"hugeText", &Palette::hugeText},
    {"hugeBorder", &Palette::hugeBorder},
    {"list", &Palette::list},
    {"accent", &Palette::accent},
    {"accentText", &Palette::accentText},
    {"groove", &Palette::groove},
    {"handle", &Palette::handle},
    {"handleBorder", &Palette::handleBorder},
    {"status", &Palette::status},
    {"statusText", &Palette::statusText},
    {"hint", &Palette::hint},
    {"hintBorder", &Palette::hintBorder},
    {"menu", &Palette::menu},
    {"edit", &Palette::edit},
    {"editText", &Palette::editText},
};

// Reads the shared template from the program's Qt resources. If the resource cannot be opened,
// readAll yields nothing and every skin's sheet comes out empty.
QString templateSheet() {
    QFile file(QStringLiteral(":/skins/skin.qss"));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// Fills the shared style sheet with one skin's palette; an unknown key stays as written, which
// the style sheet parser then rejects visibly.
QString fill(const Palette& palette) {
    // Static, so the resource is read once, on the first fill, and every skin after that reuses
    // the same text.
    static const QString shape = templateSheet();
    // Letters only and greedy, so "@btnHover" is read whole rather than as "@btn" plus "Hover". A
    // digit or underscore ends the key: "@btn2" yields key "btn" followed by a literal "2".
    static const QRegularExpression token(QStringLiteral("@([A-Za-z]+)"));
    QString sheet;
    // Index in the template of the first character not yet copied into sheet.
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : token.globalMatch(shape)) {
        // Copies the plain text between the previous token and this one. Example: in
        // "a{color:@text}" the match starts at 8, so "a{color:" is copied; then done becomes 13,
        // and the tail "}" is added after the loop.
        sheet += QStringView(shape).mid(done, match.capturedStart() - done);
        const QString key = match.captured(1);
        // Starts as the whole match, "@" included, so an unknown key is left in place unchanged.
        QString value = match.captured();
        // Keys are unique, so at most one entry matches. The loop still scans all 27 entries.
        for (const auto& entry : kKeys)
            if (key == QLatin1String(entry.key))
                value = QString::fromUtf8(palette.*entry.value);
        sheet += value;
        // capturedEnd is one past the token, so the next copy resumes right after it.
        done = match.capturedEnd();
    }
    // The text after the last token. With no token at all, done is still 0 and the whole template
    // is copied.
    sheet += QStringView(shape).mid(done);
    return sheet;
}

// Walnut boards with honey-coloured oak buttons; a fine repeated gradient draws the grain.
Palette wood() {
    // spread:reflect with a gradient vector only a few hundredths of the widget long mirrors the
    // stops over and over, drawing stripes. On the 776-pixel main window, x2:0.035 spans about 27
    // pixels, giving the grain. The designated initializers must keep Palette's declaration order.
    return {
        .form = "qlineargradient(spread:reflect, x1:0, y1:0, x2:0.035, y2:0.012, stop:0 #7a4a22, "
                "stop:0.35 #8d5a2e, stop:0.6 #7f4e25, stop:1 #96623a)",
        .text = "#fbeed3",
        .pathBack = "#f1deb8",
        .panel = "rgba(60, 30, 8, 90)",
        .frame = "#3e2210",
        .radius = "4px",
        .btn = "qlineargradient(spread:reflect, x1:0, y1:0, x2:0.18, y2:0.06, stop:0 #ecc891, "
               "stop:0.5 #dcad6c, stop:1 #e6bd80)",
        .btnHover = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f8dcaa, stop:1 #e5b877)",
        .btnDown = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #b98346, stop:1 #d19d5c)",
        .btnText = "#3a1d08",
        .btnBorder = "#4a2a10",
        .huge = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffb347, stop:0.5 #e8590c, "
                "stop:1 #a52a00)",
        .hugeText = "#ffffff",
        .hugeBorder = "#2b0f00",
        .list = "#ead7b7",
        .accent = "#8a4b16",
        .accentText = "#fff4e0",
        .groove = "#5a3518",
        .handle = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f2d29b, stop:1 #c48a48)",
        .handleBorder = "#3e2210",
        .status = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #6b3f1c, stop:1 #4e2c12)",
        .statusText = "#fbeed3",
        .hint = "#fff1c9",
        .hintBorder = "#7a4a22",
        .menu = "#f6e4c3",
        .edit = "#fff8ea",
        .editText = "#2b1606",
    };
}

// Smoked glass on a near-black ground, light text and glints of blue.
Palette darkGlass() {
    // The panel alpha drops sharply between stops 0.5 and 0.51, so a bright upper half meets a
    // nearly clear lower half with a hard edge. Panels stay translucent over the dark form.
    return {
        .form = "qlineargradient(x1:0, y1:0, x2:0.4, y2:1, stop:0 #2c323d, stop:0.5 #161a21, "
                "stop:1 #0b0d11)",
        .text = "#e6edf5",
        .pathBack = "rgba(205, 225, 245, 225)",
        .panel = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgba(255, 255, 255, 38), "
                 "stop:0.5 rgba(255, 255, 255, 14), stop:0.51 rgba(255, 255, 255, 4), "
                 "stop:1 rgba(255, 255, 255, 18))",
        .frame = "rgba(170, 200, 230, 110)",
        .radius = "6px",
        .btn = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5b6474, stop:0.48 #394150, "
               "stop:0.52 #232833, stop:1 #343b48)",
        .btnHover = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #75809a, stop:0.48 #4a5468, "
                    "stop:0.52 #2e3544, stop:1 #46506a)",
        .btnDown = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1b1f27, stop:1 #2f3542)",
        .btnText = "#f2f6fa",
        .btnBorder = "#0a0c10",
        .huge = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4fb8ff, stop:0.48 #1279e0, "
                "stop:0.52 #0058b8, stop:1 #1a7ef0)",
        .hugeText = "#ffffff",
        .hugeBorder = "#bfe6ff",
        .list = "#c5cfdb",
        .accent = "#1f6fc5",
        .accentText = "#ffffff",
        .groove = "rgba(0, 0, 0, 120)",
        .handle = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #9aa6b8, stop:0.5 #5d6879, "
                  "stop:1 #3c4555)",
        .handleBorder = "#0a0c10",
        .status = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2a303a, stop:1 #101318)",
        .statusText = "#d8e2ee",
        .hint = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f8fc, stop:1 #d2deea)",
        .hintBorder = "#1a1f28",
        .menu = "#e9eef4",
        .edit = "#eef2f7",
        .editText = "#101318",
    };
}

// Glossy moulded plastic: bright blue, rounded, with a hard highlight across the middle.
Palette bluePlastic() {
    // Stops at 0.49 and 0.5 put two distinct colours side by side, drawing the hard highlight line
    // across buttons, panels and handles. At 10px, its radius is the largest of the eight skins.
    return {
        .form = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4d8ad6, stop:1 #1f4f95)",
        .text = "#ffffff",
        .pathBack = "rgba(235, 244, 255, 235)",
        .panel = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #6ea3e4, stop:0.5 #4b84cf, "
                 "stop:0.51 #3a70bd, stop:1 #4a80c8)",
        .frame = "#143a73",
        .radius = "10px",
        .btn = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f2f8ff, stop:0.49 #b7d6fa, "
               "stop:0.5 #8dbcf2, stop:1 #b4d5f8)",
        .btnHover = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:0.49 #cfe4fc, "
                    "stop:0.5 #a6ccf6, stop:1 #cde4fb)",
        .btnDown = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #7fb0ea, stop:1 #b4d5f8)",
        .btnText = "#0b2456",
        .btnBorder = "#1d4f9a",
        .huge = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffe2ad, stop:0.49 #ffab3d, "
                "stop:0.5 #ff8a00, stop:1 #ffb347)",
        .hugeText = "#3a1800",
        .hugeBorder = "#a34f00",
        .list = "#d6e7fb",
        .accent = "#2a7de1",
        .accentText = "#ffffff",
        .groove = "#16427f",
        .handle = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:0.5 #c4defa, "
                  "stop:0.51 #98c2f3, stop:1 #c0dcf9)",
        .handleBorder = "#143a73",
        .status = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #a9cdf6, stop:0.5 #7fb0ec, "
                  "stop:0.51 #6298e0, stop:1 #86b4ec)",
        .statusText = "#061a3f",
        .hint = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #d6e8fc)",
        .hintBorder = "#1d4f9a",
        .menu = "#eaf3fe",
        .edit = "#ffffff",
        .editText = "#0b2456",
    };
}

// Messenger style: white fading into sky blue, soft aqua edges and a buddy-green highlight.
Palette wlm() {
    // pathBack is transparent here, so the path text is drawn straight on the light form with no
    // plate behind it. The same holds for the winter and ribbon skins.
    return {
        .form = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #8ccbf1, stop:0.09 #d9eefb, "
                "stop:0.6 #ffffff, stop:1 #d3eaf8)",
        .text = "#1e395b",
        .pathBack = "transparent",
        .panel = "rgba(255, 255, 255, 150)",
        .frame = "#8cc3ea",
        .radius = "8px",
        .btn = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:0.5 #edf6fd, "
               "stop:1 #cfe6f8)",
        .btnHover = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:0.5 #dff1fd, "
                    "stop:1 #aad7f6)",
        .btnDown = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #b9dcf5, stop:1 #e3f1fc)",
        .btnText = "#1e395b",
        .btnBorder = "#7fb2dc",
        .huge = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5cc93a, stop:0.5 #3aa320, "
                "stop:1 #237a10)",
        .hugeText = "#ffffff",
        .hugeBorder = "#165a08",
        .list = "#f2f8fd",
        .accent = "#3d95d8",
        .accentText = "#ffffff",
        .groove = "#dcebf7",
        .handle = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #b9dbf5)",
        .handleBorder = "#6ea6d4",
        .status = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #d9eefb, stop:1 #9fd1f2)",
        .statusText = "#1e395b",
        .hint = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #e3f1fc)",
        .hintBorder = "#7fb2dc",
        .menu = "#ffffff",
        .edit = "#ffffff",
        .editText = "#1e395b",
    };
}

// Frosty blue-white with deep winter blue for what runs.
Palette winter2003() {
    // A reflected gradient with a short diagonal vector (x2:0.06, y2:0.1) gives a faint frosty
    // banding. The list colour is written in rgb() form, which the style sheet accepts as readily
    // as hex.
    return {
        .form = "qlineargradient(spread:reflect, x1:0, y1:0, x2:0.06, y2:0.1, stop:0 #f6fafd, "
                "stop:1 #dfebf6)",
        .text = "#0f2a4f",
        .pathBack = "transparent",
        .panel = "qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgba(255, 255, 255, 230), "
                 "stop:0.5 rgba(236, 246, 252, 200), stop:1 rgba(214, 234, 246, 210))",
        .frame = "#98bfd9",
        .radius = "5px",
        .btn = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:0.5 #eef7fc, "
               "stop:1 #d3e8f4)",
        .btnHover = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #b8d3f0)",
        .btnDown = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #a9c6ea, stop:1 #dbe8f7)",
        .btnText = "#0f2a4f",
        .btnBorder = "#86accb",
        .huge = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4c86d6, stop:0.5 #2560b4, "
                "stop:1 #0f3f86)",
        .hugeText = "#ffffff",
        .hugeBorder = "#0a2a5c",
        .list = "rgb(194, 210, 218)",
        .accent = "#3b78c6",
        .accentText = "#ffffff",
        .groove = "#e4edf8",
        .handle = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #c2d6ee)",
        .handleBorder = "#6f8fbf",
        .status = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #eef4fb, stop:1 #c9daf0)",
        .statusText = "#0f2a4f",
        .hint = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #e1ecf9)",
        .hintBorder = "#7f9fcb",
        .menu = "#f7fbff",
        .edit = "#ffffff",
        .editText = "#0f2a4f",
    };
}

// Brushed steel with cyan light.
Palette cold() {
    // The vector is almost vertical (x2:0.004, y2:0.018), so the reflected stops repeat about
    // every 2 percent of the height, giving fine horizontal lines of brushed metal. At 2px, its
    // radius is the smallest of the eight.
    return {
        .form = "qlineargradient(spread:reflect, x1:0, y1:0, x2:0.004, y2:0.018, stop:0 #98a6ae, "
                "stop:0.5 #a9b6bd, stop:1 #9eabb3)",
        .text = "#0b2530",
        .pathBack = "rgba(235, 245, 248, 160)",
        .panel = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #c9d3d8, stop:1 #a8b5bc)",
        .frame = "#4a5a64",
        .radius = "2px",
        .btn = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #eef3f5, stop:0.45 #c5d1d7, "
               "stop:0.55 #b2c0c8, stop:1 #d3dde2)",
        .btnHover = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4fdff, stop:1 #bfe9f0)",
        .btnDown = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #8fa0a9, stop:1 #c2cfd5)",
        .btnText = "#0b2530",
        .btnBorder = "#3f4f59",
        .huge = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #7ff4ff, stop:0.5 #16d0ea, "
                "stop:1 #0097a7)",
        .hugeText = "#00262c",
        .hugeBorder = "#003e46",
        .list = "#cddbe1",
        .accent = "#0097a7",
        .accentText = "#ffffff",
        .groove = "#5f6f78",
        .handle = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f2f6f8, stop:1 #9fb0b9)",
        .handleBorder = "#2e3c44",
        .status = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #b8c4ca, stop:1 #8e9ca4)",
        .statusText = "#06181f",
        .hint = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4fdff, stop:1 #cdeff4)",
        .hintBorder = "#0097a7",
        .menu = "#e6edf0",
        .edit = "#f4f8fa",
        .editText = "#0b2530",
    };
}

// Coffee-brown ground with milk-foam buttons and a caramel highlight.
Palette cappuccino() {
    // The panel is the foam colour at an alpha of only 45, so panels show as a faint light wash
    // over the brown form.
    return {
        .form = "qlineargradient(x1:0, y1:0, x2:0.3, y2:1, stop:0 #7a553a, stop:1 #4a2f1e)",
        .text = "#f7ead8",
        .pathBack = "#f5e6d0",
        .panel = "rgba(245, 230, 208, 45)",
        .frame = "#2e1b10",
        .radius = "9px",
        .btn = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fffaf2, stop:0.6 #f1e2cb, "
               "stop:1 #dcc3a0)",
        .btnHover = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #ead3b0)",
        .btnDown = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #cfb28a, stop:1 #eedcc2)",
        .btnText = "#4b2e1a",
        .btnBorder = "#6b4a32",
        .huge = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #d99a4e, stop:0.5 #b0631f, "
                "stop:1 #7a3c0c)",
        .hugeText = "#fff7ea",
        .hugeBorder = "#2a1406",
        .list = "#f2e4ce",
        .accent = "#8b5a36",
        .accentText = "#fff7ea",
        .groove = "#3a2416",
        .handle = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fffaf2, stop:1 #d6b994)",
        .handleBorder = "#2e1b10",
        .status = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e9d8bf, stop:1 #cdb391)",
        .statusText = "#3b2314",
        .hint = "#fff6e6",
        .hintBorder = "#8b5a36",
        .menu = "#fbf1e2",
        .edit = "#fffaf2",
        .editText = "#3b2314",
    };
}

// Office 2007: pale blue ribbon gradients, dark blue text, the warm orange of a pressed control.
Palette office12() {
    // Hover and pressed buttons switch from the blue family to warm yellow and orange. The running
    // button uses the same hard split at stops 0.4 and 0.41.
    return {
        .form = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #d7e6f9, stop:0.5 #c2d9f5, "
                "stop:1 #a9c7ee)",
        .text = "#15428b",
        .pathBack = "transparent",
        .panel = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f6f9fe, stop:0.85 #dce8f8, "
                 "stop:0.86 #c5d9f2, stop:1 #d3e3f7)",
        .frame = "#6f9bd6",
        .radius = "3px",
        .btn = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f7fbff, stop:0.4 #e3eefb, "
               "stop:0.41 #cfe0f6, stop:1 #e0ecfa)",
        .btnHover = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fffdf0, stop:0.4 #ffe9a8, "
                    "stop:0.41 #ffd766, stop:1 #ffe69b)",
        .btnDown = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f8b667, stop:0.4 #fb9b3c, "
                   "stop:0.41 #f98b22, stop:1 #fdb95a)",
        .btnText = "#15428b",
        .btnBorder = "#7aa2d6",
        .huge = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fde3a0, stop:0.4 #fbb94d, "
                "stop:0.41 #f99a1c, stop:1 #fcc96a)",
        .hugeText = "#4a2200",
        .hugeBorder = "#b4610a",
        .list = "#f3f7fd",
        .accent = "#3d79c8",
        .accentText = "#ffffff",
        .groove = "#d2e2f6",
        .handle = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #bcd3f0)",
        .handleBorder = "#5d86c0",
        .status = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e5eefa, stop:0.45 #cadcf4, "
                  "stop:0.46 #b2cdf0, stop:1 #c4daf5)",
        .statusText = "#15428b",
        .hint = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #e4ecf7)",
        .hintBorder = "#767676",
        .menu = "#fafcff",
        .edit = "#ffffff",
        .editText = "#15428b",
    };
}

} // namespace

// Built on the first call and kept for the program's life. Each lambda captures nothing, so it
// converts to Skin's plain function pointer. Calling styleSheet reruns fill() every time. The
// names must equal a menu caption plus " (internal)" as TForm1 builds them; the menu matches them
// by name, not by position in this list.
const QList<Skin>& builtInSkins() {
    static const QList<Skin> skins = {
        {QStringLiteral("Wood (internal)"), [] { return fill(wood()); }},
        {QStringLiteral("DarkGlass (internal)"), [] { return fill(darkGlass()); }},
        {QStringLiteral("Office12Style (internal)"), [] { return fill(office12()); }},
        {QStringLiteral("WLM (internal)"), [] { return fill(wlm()); }},
        {QStringLiteral("Winter2003 (internal)"), [] { return fill(winter2003()); }},
        {QStringLiteral("Cappuccino (internal)"), [] { return fill(cappuccino()); }},
        {QStringLiteral("Cold (internal)"), [] { return fill(cold()); }},
        {QStringLiteral("BluePlastic (internal)"), [] { return fill(bluePlastic()); }},
    };
    return skins;
}
