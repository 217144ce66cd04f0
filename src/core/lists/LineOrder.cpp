#include "lists/LineOrder.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace {

locale_t utf8Locale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    return locale;
}

// Decodes one character at i and advances i; a byte that starts no valid sequence stands for
// itself, so every input has an order.
char32_t next(std::string_view s, std::size_t& i) {
    const auto byte = static_cast<unsigned char>(s[i]);
    int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    if (extra == 0 || i + extra >= s.size()) {
        ++i;
        return byte;
    }
    char32_t c = byte & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto cont = static_cast<unsigned char>(s[i + k]);
        if ((cont & 0xC0) != 0x80) {
            ++i;
            return byte;
        }
        c = (c << 6) | (cont & 0x3F);
    }
    i += extra + 1;
    return c;
}

char32_t folded(char32_t c) {
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    const locale_t locale = utf8Locale();
    return locale ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale)) : c;
}

// Written the way UTF-8 writes code points, numbers keep their order as bytes; the decoder
// yields nothing above 21 bits.
void appendOrdered(std::string& key, char32_t c) {
    const auto byte = [&](char32_t bits) { key += static_cast<char>(bits); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | c >> 6);
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | c >> 12);
        byte(0x80 | (c >> 6 & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | c >> 18);
        byte(0x80 | (c >> 12 & 0x3F));
        byte(0x80 | (c >> 6 & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

} // namespace

bool LineLessIgnoringCase(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = folded(next(a, i));
        const char32_t y = folded(next(b, j));
        if (x != y)
            return x < y;
    }
    return i == a.size() && j < b.size();
}

std::string LineSortKey(std::string_view line) {
    std::string key;
    key.reserve(line.size());
    for (std::size_t i = 0; i < line.size();)
        appendOrdered(key, folded(next(line, i)));
    return key;
}
