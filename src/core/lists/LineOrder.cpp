#include "lists/LineOrder.h"

#include "lists/ListLine.h"
#include "text/Utf8.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <locale.h>
#include <vector>

namespace {

// Key bytes 0 and 1 separate the parts of a key, so no weight uses them.
constexpr char kLevelEnd = 1;
constexpr char kPartEnd = 0;

// Spaces and ASCII punctuation in the order common collations give them, before the digits.
constexpr std::string_view kPunctuation = " _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$";
constexpr unsigned char kFirstPunctuation = 2;
constexpr unsigned char kFirstDigit = 0x30;
constexpr unsigned char kFirstLetter = 0x40;
constexpr unsigned char kOther = 0xF0;
constexpr unsigned char kPlain = 2;

// The Hungarian alphabet; the two-letter and three-letter ones are letters of their own.
enum Letter : unsigned char {
    A,
    B,
    C,
    CS,
    D,
    DZ,
    DZS,
    E,
    F,
    G,
    GY,
    H,
    I,
    J,
    K,
    L,
    LY,
    M,
    N,
    NY,
    O,
    OE,
    P,
    Q,
    R,
    S,
    SZ,
    T,
    TY,
    U,
    UE,
    V,
    W,
    X,
    Y,
    Z,
    ZS
};

constexpr std::array<Letter, 26> kAscii{A, B, C, D, E, F, G, H, I, J, K, L, M,
                                        N, O, P, Q, R, S, T, U, V, W, X, Y, Z};

// The base letter of U+00C0..U+017F in lower case: "O" stands for ö, "U" for ü, "*" for a sign.
constexpr std::string_view kLatinBase = "aaaaaaac"
                                        "eeeeiiii"
                                        "dnooooO*"
                                        "ouuuUyts" // U+00C0
                                        "aaaaaaac"
                                        "eeeeiiii"
                                        "dnooooO*"
                                        "ouuuUyty" // U+00E0
                                        "aaaaaacc"
                                        "ccccccdd"
                                        "ddeeeeee"
                                        "eeeegggg" // U+0100
                                        "gggghhhh"
                                        "iiiiiiii"
                                        "iiiijjkk"
                                        "klllllll" // U+0120
                                        "lllnnnnn"
                                        "nnnnoooo"
                                        "OOoorrrr"
                                        "rrssssss" // U+0140
                                        "sstttttt"
                                        "uuuuuuuu"
                                        "UUuuwwyy"
                                        "yzzzzzzs"; // U+0160
static_assert(kLatinBase.size() == 0x180 - 0xC0);

locale_t utf8Locale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    return locale;
}

char32_t lowerCase(char32_t c) {
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    const locale_t locale = utf8Locale();
    return locale ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale)) : c;
}

// A byte that starts no well-formed character stands for itself, apart from every character.
constexpr char32_t kBrokenByte = 0x110000;

// A character in lower case, and whether it was written in upper case.
struct Character {
    char32_t folded;
    bool upper;
};

std::vector<Character> characters(std::string_view text) {
    std::vector<Character> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Most text is ASCII, and a sorted load folds a hundred thousand lines.
        const std::size_t length = byte < 0x80 ? 1 : Utf8::validLength(text, i);
        if (length == 0) {
            out.push_back({kBrokenByte + byte, false});
            ++i;
        } else {
            const char32_t c = length == 1 ? byte : Utf8::decode(text, i);
            const char32_t folded = lowerCase(c);
            out.push_back({folded, folded != c});
            i += length;
        }
    }
    return out;
}

class KeyWriter {
public:
    explicit KeyWriter(std::string& key) : key_(key) {}

    void letter(Letter l, unsigned char accent = kPlain) {
        primary_ += static_cast<char>(kFirstLetter + l);
        secondary_ += static_cast<char>(accent);
    }
    void weight(unsigned char w) {
        primary_ += static_cast<char>(w);
        secondary_ += static_cast<char>(kPlain);
    }
    // After the letters, in code point order, in three bytes that avoid the separators.
    void other(char32_t c) {
        primary_ += static_cast<char>(kOther);
        primary_ += static_cast<char>(2 + (c >> 14));
        primary_ += static_cast<char>(2 + ((c >> 7) & 0x7F));
        primary_ += static_cast<char>(2 + (c & 0x7F));
        secondary_ += static_cast<char>(kPlain);
    }
    // The letters decide first; accents only between texts with the same letters.
    void finish() {
        key_ += primary_;
        key_ += kLevelEnd;
        key_ += secondary_;
    }

private:
    std::string& key_;
    std::string primary_;
    std::string secondary_;
};

// The letter a multi-letter one begins with, and the letters that complete it: cs, dz, dzs, gy,
// ly, ny, sz, ty, zs.
struct Digraph {
    char32_t first;
    std::u32string_view rest;
    Letter letter;
};
constexpr std::array<Digraph, 9> kDigraphs{{{U'd', U"zs", DZS},
                                            {U'c', U"s", CS},
                                            {U'd', U"z", DZ},
                                            {U'g', U"y", GY},
                                            {U'l', U"y", LY},
                                            {U'n', U"y", NY},
                                            {U's', U"z", SZ},
                                            {U't', U"y", TY},
                                            {U'z', U"s", ZS}}};

// The letters from at on spell rest, in the case the first letter allows: after a small
// letter small ones, after a capital small ones or capitals ("Cs", "CS", but "cS" is c and S).
bool continues(const std::vector<Character>& text, std::size_t first, std::size_t at,
               std::u32string_view rest) {
    if (text.size() - at < rest.size())
        return false;
    const bool upper = at < text.size() && text[at].upper;
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (text[at + i].folded != rest[i] || text[at + i].upper != upper)
            return false;
    return !upper || text[first].upper;
}

// Writes the multi-letter letter at text[at] (doubled as in "ccs", which is cs twice) and returns
// the characters it took, or 0 when none starts there.
std::size_t writeDigraph(const std::vector<Character>& text, std::size_t at, KeyWriter& key) {
    for (const Digraph& d : kDigraphs) {
        if (text[at].folded != d.first)
            continue;
        if (continues(text, at, at + 1, d.rest)) {
            key.letter(d.letter);
            return 1 + d.rest.size();
        }
        if (at + 1 < text.size() && text[at + 1].folded == d.first &&
            continues(text, at, at + 1, std::u32string(1, d.first) + std::u32string(d.rest))) {
            key.letter(d.letter);
            key.letter(d.letter);
            return 2 + d.rest.size();
        }
    }
    return 0;
}

// Accented letters of U+00C0..U+017F: the base letter, then the accent, which only decides
// between otherwise equal texts.
void writeLatin(char32_t c, KeyWriter& key) {
    const char base = kLatinBase[c - 0xC0];
    // ö and ü are the plain forms of their own letters, ő and ű their long forms.
    const bool plain = c == U'ö' || c == U'ü';
    const auto accent = static_cast<unsigned char>(plain ? kPlain : c - 0xBC);
    if (base == 'O')
        key.letter(OE, accent);
    else if (base == 'U')
        key.letter(UE, accent);
    else
        key.letter(kAscii[static_cast<std::size_t>(base - 'a')], accent);
}

void writeCharacter(char32_t c, KeyWriter& key) {
    if (c >= 'a' && c <= 'z')
        key.letter(kAscii[c - 'a']);
    else if (c >= '0' && c <= '9')
        key.weight(static_cast<unsigned char>(kFirstDigit + (c - '0')));
    else if (c < 0x80 && kPunctuation.find(static_cast<char>(c)) != std::string_view::npos)
        key.weight(static_cast<unsigned char>(kFirstPunctuation + kPunctuation.find(char(c))));
    else if (c < 0x20 || c == 0x7F)
        return; // control characters play no part
    else if (c >= 0xC0 && c < 0x180 && kLatinBase[c - 0xC0] != '*')
        writeLatin(c, key);
    else
        key.other(c);
}

void appendKey(std::string_view text, std::string& key) {
    const std::vector<Character> text32 = characters(text);
    KeyWriter writer(key);
    for (std::size_t i = 0; i < text32.size();) {
        const std::size_t taken = writeDigraph(text32, i, writer);
        if (taken == 0)
            writeCharacter(text32[i].folded, writer);
        i += std::max<std::size_t>(taken, 1);
    }
    writer.finish();
}

} // namespace

std::string CollationKey(std::string_view text) {
    std::string key;
    appendKey(text, key);
    return key;
}

std::string LineSortKey(std::string_view line) {
    std::string key;
    key.reserve(line.size() * 2);
    appendKey(LineLabel(line), key);
    key += kPartEnd;
    appendKey(LinePath(line), key);
    return key;
}

bool LineLessIgnoringCase(std::string_view a, std::string_view b) {
    return LineSortKey(a) < LineSortKey(b);
}
