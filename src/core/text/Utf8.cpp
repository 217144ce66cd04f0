/*
 * Reads and writes UTF-8 byte by byte. validLength decides whether a well-formed character starts
 * at an offset. When it does not, isCutOff tells a sequence ended by the text's end from a broken
 * one, and brokenLength gives how far to step past the broken bytes. decode and append turn a
 * well-formed character into its code point and back.
 */
#include "text/Utf8.h"

namespace {

// Positions past the end read as 0, which is never a continuation byte, so a character cut off by
// the end fails its checks instead of reading out of range.
unsigned char byteAt(std::string_view text, std::size_t at) {
    return at < text.size() ? static_cast<unsigned char>(text[at]) : 0;
}

bool isContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return byte >= low && byte <= high;
}

// How many bytes a lead byte announces; 1 for anything that is no lead.
std::size_t announcedLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0 && lead < 0xF0)
        return 3;
    if (lead >= 0xC0 && lead < 0xE0)
        return 2;
    return 1;
}

} // namespace

namespace Utf8 {

std::size_t validLength(std::string_view text, std::size_t at) {
    const auto next = [&](std::size_t k) { return byteAt(text, at + k); };
    const unsigned char lead = next(0);
    if (at >= text.size())
        return 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return isContinuation(next(1)) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // After E0 the second byte must be at least A0, which rules out overlong forms; after ED
        // it must be at most 9F, which rules out surrogates.
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return isContinuation(next(1), low, high) && isContinuation(next(2)) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // After F0 the second byte must be at least 90 to avoid overlong forms, and after F4 at
        // most 8F to stay within U+10FFFF; leads from F5 up fall through to 0.
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return isContinuation(next(1), low, high) && isContinuation(next(2)) &&
                       isContinuation(next(3))
                   ? 4
                   : 0;
    }
    return 0;
}

char32_t decode(std::string_view text, std::size_t at) {
    const std::size_t length = validLength(text, at);
    const unsigned char lead = byteAt(text, at);
    if (length == 1)
        return lead;
    // 0x7F >> length keeps the lead's payload bits. For C3 A9 that is 0x03, and (0x03 << 6) | 0x29
    // then gives U+00E9.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        code = (code << 6) | (byteAt(text, at + k) & 0x3F);
    return code;
}

void append(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// Continuation bytes come from the full 80 to BF range, so E0 80 80, which validLength rejects,
// counts as one broken character of three bytes and costs one replacement.
std::size_t brokenLength(std::string_view text, std::size_t at) {
    const std::size_t length = announcedLength(byteAt(text, at));
    std::size_t step = 1;
    while (step < length && at + step < text.size() && isContinuation(byteAt(text, at + step)))
        ++step;
    return step;
}

bool isCutOff(std::string_view text, std::size_t at) {
    const std::size_t length = announcedLength(byteAt(text, at));
    // For E2 82 at the end, the lead announces 3, the broken run of 2 reaches the end, and 2 < 3,
    // so it is cut off; C3 28 is not.
    return length > 1 && at + brokenLength(text, at) == text.size() && text.size() - at < length;
}

} // namespace Utf8
