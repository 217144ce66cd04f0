#include "tags/TagText.h"

#include <cerrno>
#include <iconv.h>

namespace {

// How many input bytes to step over when a character can't be converted.
using SkipRule = std::size_t (*)(std::string_view rest);

std::size_t skipByte(std::string_view) {
    return 1;
}

std::size_t skipUtf8Character(std::string_view rest) {
    const auto lead = static_cast<unsigned char>(rest[0]);
    std::size_t length = 1;
    if (lead >= 0xF0 && lead < 0xF8)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC0)
        length = 2;
    std::size_t step = 1;
    // Only continuation bytes belong to the character; a broken sequence loses its lead alone.
    while (step < length && step < rest.size() &&
           (static_cast<unsigned char>(rest[step]) & 0xC0) == 0x80)
        ++step;
    return step;
}

std::size_t skipUtf16Unit(std::string_view rest) {
    return rest.size() < 2 ? rest.size() : 2;
}

// Converts with iconv, putting "?" for every character the target lacks or the source garbles.
// An incomplete character at the very end (a cut-off text) is dropped.
std::string convert(const char* to, const char* from, std::string_view text, SkipRule skip) {
    const iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(text.size(), '?');
    std::string out;
    char buffer[1024];
    while (!text.empty()) {
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        const int error = errno;
        out.append(buffer, sizeof buffer - outLeft);
        text.remove_prefix(text.size() - inLeft);
        if (result != std::size_t(-1) || error == E2BIG)
            continue;
        if (error == EINVAL)
            break;
        out += '?';
        text.remove_prefix(skip(text));
    }
    iconv_close(cd);
    return out;
}

} // namespace

namespace TagText {

std::string toUtf8(std::string_view windows1250) {
    return convert("UTF-8", "WINDOWS-1250", windows1250, skipByte);
}

std::string fromUtf8(std::string_view utf8) {
    return convert("WINDOWS-1250", "UTF-8", utf8, skipUtf8Character);
}

std::string fromUtf16(std::string_view bytes) {
    const char* order = "UTF-16BE";
    if (bytes.starts_with("\xFF\xFE"))
        order = "UTF-16LE";
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        bytes.remove_prefix(2);
    // Through UTF-8, so that a character outside the basic plane becomes a single "?".
    return fromUtf8(convert("UTF-8", order, bytes, skipUtf16Unit));
}

} // namespace TagText
