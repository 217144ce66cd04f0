#include "lists/LineOrder.h"

#include "lists/ListLine.h"
#include "text/Utf8.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <locale.h>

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

// The weight of each ASCII character; 0 for the control characters, which play no part.
constexpr std::array<unsigned char, 128> kAsciiWeights = [] {
    std::array<unsigned char, 128> weights{};
    for (char c = 'a'; c <= 'z'; ++c) {
        weights[static_cast<std::size_t>(c)] =
            kFirstLetter + kAscii[static_cast<std::size_t>(c - 'a')];
        weights[static_cast<std::size_t>(c - 'a' + 'A')] = weights[static_cast<std::size_t>(c)];
    }
    for (char c = '0'; c <= '9'; ++c)
        weights[static_cast<std::size_t>(c)] = static_cast<unsigned char>(kFirstDigit + (c - '0'));
    for (std::size_t i = 0; i < kPunctuation.size(); ++i)
        weights[static_cast<std::size_t>(kPunctuation[i])] =
            static_cast<unsigned char>(kFirstPunctuation + i);
    return weights;
}();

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

// A byte that starts no well-formed character stands for itself, apart from every character.
constexpr char32_t kBrokenByte = 0x110000;

locale_t utf8Locale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    return locale;
}

char32_t lowerCase(char32_t c) {
    const locale_t locale = utf8Locale();
    return locale ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale)) : c;
}

bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

char lowerAscii(char c) {
    return isUpper(c) ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The letters decide first; accents only between texts with the same letters. The letters go
// straight into the key, the accents wait for the end of the text. Both are written through
// pointers into room made beforehand: a sorted load makes keys for a hundred thousand lines.
class KeyWriter {
public:
    KeyWriter(char* key, char* accents) : key_(key), accents_(accents), accentsStart_(accents) {}

    void letter(Letter l, unsigned char accent = kPlain) {
        *key_++ = static_cast<char>(kFirstLetter + l);
        *accents_++ = static_cast<char>(accent);
    }
    void weight(unsigned char w) {
        *key_++ = static_cast<char>(w);
        *accents_++ = static_cast<char>(kPlain);
    }
    // After the letters, in code point order, in three bytes that avoid the separators.
    void other(char32_t c) {
        *key_++ = static_cast<char>(kOther);
        *key_++ = static_cast<char>(2 + (c >> 14));
        *key_++ = static_cast<char>(2 + ((c >> 7) & 0x7F));
        *key_++ = static_cast<char>(2 + (c & 0x7F));
        *accents_++ = static_cast<char>(kPlain);
    }
    // Returns the end of the key.
    char* finish() {
        *key_++ = kLevelEnd;
        return std::copy(accentsStart_, accents_, key_);
    }

private:
    char* key_;
    char* accents_;
    char* accentsStart_;
};

// The most key bytes one byte of text can give: a stray byte takes four, and its accent one.
constexpr std::size_t kKeyBytesPerByte = 5;

// The letter a multi-letter one begins with, the letters that complete it (cs, dz, dzs, gy, ly,
// ny, sz, ty, zs), and those that complete its doubled form (ccs, ddz, ddzs, ggy, ...).
struct Digraph {
    char first;
    std::string_view rest;
    std::string_view doubled;
    Letter letter;
};
constexpr std::array<Digraph, 9> kDigraphs{{{'d', "zs", "dzs", DZS},
                                            {'c', "s", "cs", CS},
                                            {'d', "z", "dz", DZ},
                                            {'g', "y", "gy", GY},
                                            {'l', "y", "ly", LY},
                                            {'n', "y", "ny", NY},
                                            {'s', "z", "sz", SZ},
                                            {'t', "y", "ty", TY},
                                            {'z', "s", "zs", ZS}}};

bool startsDigraph(char c) {
    switch (lowerAscii(c)) {
    case 'c':
    case 'd':
    case 'g':
    case 'l':
    case 'n':
    case 's':
    case 't':
    case 'z':
        return true;
    default:
        return false;
    }
}

// The bytes from at on spell rest, in the case the first letter allows: after a small letter
// small ones, after a capital small ones or capitals ("Cs", "CS", but "cS" is c and S).
bool continues(std::string_view text, std::size_t first, std::size_t at, std::string_view rest) {
    if (at >= text.size() || text.size() - at < rest.size())
        return false;
    const bool upper = isUpper(text[at]);
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (lowerAscii(text[at + i]) != rest[i] || isUpper(text[at + i]) != upper)
            return false;
    return !upper || isUpper(text[first]);
}

// Writes the multi-letter letter at text[at] (doubled as in "ccs", which is cs twice) and returns
// the bytes it took, or 0 when none starts there.
std::size_t writeDigraph(std::string_view text, std::size_t at, KeyWriter& key) {
    const char first = lowerAscii(text[at]);
    for (const Digraph& d : kDigraphs) {
        if (first != d.first)
            continue;
        if (continues(text, at, at + 1, d.rest)) {
            key.letter(d.letter);
            return 1 + d.rest.size();
        }
        if (continues(text, at, at + 1, d.doubled)) {
            key.letter(d.letter);
            key.letter(d.letter);
            return 2 + d.rest.size();
        }
    }
    return 0;
}

// Accented letters of U+00C0..U+017F: the base letter, then the accent.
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
    if (c < 0x80) {
        if (const unsigned char weight = kAsciiWeights[c])
            key.weight(weight);
    } else if (c >= 0xC0 && c < 0x180 && kLatinBase[c - 0xC0] != '*')
        writeLatin(c, key);
    else
        key.other(c);
}

// Writes the key of text at out, which has room for kKeyBytesPerByte bytes per byte of text and
// one more; returns the end of the key.
char* writeKey(std::string_view text, char* out) {
    thread_local std::string accents;
    accents.resize(text.size());
    KeyWriter writer(out, accents.data());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            const std::size_t taken = startsDigraph(text[i]) ? writeDigraph(text, i, writer) : 0;
            if (taken == 0)
                writeCharacter(byte, writer);
            i += taken == 0 ? 1 : taken;
        } else if (const std::size_t length = Utf8::validLength(text, i)) {
            writeCharacter(lowerCase(Utf8::decode(text, i)), writer);
            i += length;
        } else {
            writer.other(kBrokenByte + byte);
            ++i;
        }
    }
    return writer.finish();
}

std::string_view withoutTrailingSpaces(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

} // namespace

std::string CollationKey(std::string_view text) {
    std::string key(text.size() * kKeyBytesPerByte + 1, '\0');
    key.resize(static_cast<std::size_t>(writeKey(text, key.data()) - key.data()));
    return key;
}

std::string LineSortKey(std::string_view line) {
    const std::size_t labelEnd = LabelFieldBytes(line);
    thread_local std::string room;
    room.resize(line.size() * kKeyBytesPerByte + 3);
    char* end = writeKey(withoutTrailingSpaces(line.substr(0, labelEnd)), room.data());
    *end++ = kPartEnd;
    end = writeKey(line.substr(labelEnd), end);
    return std::string(room.data(), end);
}

bool LineLessIgnoringCase(std::string_view a, std::string_view b) {
    return LineSortKey(a) < LineSortKey(b);
}
