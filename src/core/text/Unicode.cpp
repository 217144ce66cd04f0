/*
 * Converts ID3v2 texts between UTF-16, UTF-8 and Latin-1. UTF-8 input is first checked character
 * by character with Utf8's rules, so each broken sequence becomes one replacement; the iconv work
 * goes through one Converter per direction and byte order.
 */
#include "text/Unicode.h"

#include "text/Converter.h"
#include "text/Utf8.h"

namespace {

const std::string replacementUtf8 = "\xEF\xBF\xBD";

} // namespace

namespace Unicode {

std::string utf16ToUtf8(std::string_view bytes) {
    // thread_local gives each thread its own converters, opened on that thread's first call, since
    // a Converter must not be shared between threads.
    thread_local const Converter bigEndian("UTF-8", "UTF-16BE", replacementUtf8, 2);
    thread_local const Converter littleEndian("UTF-8", "UTF-16LE", replacementUtf8, 2);
    const bool little = bytes.starts_with("\xFF\xFE");
    if (little || bytes.starts_with("\xFE\xFF"))
        bytes.remove_prefix(2);
    return (little ? littleEndian : bigEndian).convert(bytes);
}

std::string utf8ToUtf16(std::string_view utf8) {
    thread_local const Converter toUtf16("UTF-16LE", "UTF-8", "\xFD\xFF", 1);
    std::string out = "\xFF\xFE";
    // Broken characters are replaced here, so that each costs one replacement, not one a byte.
    std::string clean;
    // brokenLength is never 0, so each pass moves on. For example, "\xC3A" gives a replacement and
    // then "A", while "A\xC3" stops at the cut-off lead and yields only "A".
    for (std::size_t at = 0; at < utf8.size();) {
        if (const std::size_t length = Utf8::validLength(utf8, at)) {
            clean.append(utf8.substr(at, length));
            at += length;
        } else if (Utf8::isCutOff(utf8, at)) {
            break;
        } else {
            clean += replacementUtf8;
            at += Utf8::brokenLength(utf8, at);
        }
    }
    return out + toUtf16.convert(clean);
}

std::string latin1ToUtf8(std::string_view latin1) {
    std::string out;
    for (const char byte : latin1)
        Utf8::append(out, static_cast<unsigned char>(byte));
    return out;
}

} // namespace Unicode
