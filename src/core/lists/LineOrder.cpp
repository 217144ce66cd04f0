#include "lists/LineOrder.h"

#include "text/Utf8.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace {

locale_t utf8Locale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    return locale;
}

// Reads one character at i and advances i past it; a byte that starts no well-formed character
// stands for itself, so every input has an order.
char32_t next(std::string_view s, std::size_t& i) {
    const auto byte = static_cast<unsigned char>(s[i]);
    // Most lines are ASCII all through, and a sorted load orders a hundred thousand of them.
    const std::size_t length = byte < 0x80 ? 1 : Utf8::validLength(s, i);
    if (length <= 1) {
        ++i;
        return byte;
    }
    const char32_t c = Utf8::decode(s, i);
    i += length;
    return c;
}

char32_t folded(char32_t c) {
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    const locale_t locale = utf8Locale();
    return locale ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale)) : c;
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
    // Written the way UTF-8 writes code points, numbers keep their order as bytes. ASCII, most of
    // a line, is written here without a call.
    for (std::size_t i = 0; i < line.size();) {
        const char32_t c = folded(next(line, i));
        if (c < 0x80)
            key += static_cast<char>(c);
        else
            Utf8::append(key, c);
    }
    return key;
}
