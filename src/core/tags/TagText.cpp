/*
 * Converts tag texts between Windows-1250 bytes and UTF-8 or UTF-16. One Windows1250 table, built
 * on first use by table(), maps each byte to a code point and back. toUtf8 and isLatin1 read it
 * forwards and fromUtf8 backwards, while the UTF-16 functions pass through UTF-8 by way of
 * Unicode.
 */
#include "tags/TagText.h"

#include "text/Unicode.h"
#include "text/Utf8.h"

#include <array>
#include <cstdint>
#include <iconv.h>
#include <optional>
#include <vector>

namespace {

// The upper half of Windows-1250 as code points, read once from the system's converter.
class Windows1250 {
public:
    Windows1250() {
        const iconv_t cd = iconv_open("UTF-32LE", "WINDOWS-1250");
        for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
            // A byte the system converter cannot turn into one code point stands for the code
            // point of its own number, so 0x81 reads as U+0081. This holds for every byte when the
            // converter could not be opened.
            upper_[byte - 0x80] = convert(cd, char(byte)).value_or(byte);
            const char32_t code = upper_[byte - 0x80];
            if (code >= reverse_.size())
                reverse_.resize(code + 1, 0);
            reverse_[code] = static_cast<unsigned char>(byte);
        }
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
    }

    char32_t codeOf(unsigned char byte) const { return byte < 0x80 ? byte : upper_[byte - 0x80]; }

    // 0 when Windows-1250 lacks the character (NUL itself is below 0x80).
    unsigned char byteOf(char32_t code) const {
        if (code < 0x80)
            return static_cast<unsigned char>(code);
        return code < reverse_.size() ? reverse_[code] : 0;
    }

private:
    static std::optional<char32_t> convert(iconv_t cd, char byte) {
        if (cd == reinterpret_cast<iconv_t>(-1))
            return std::nullopt;
        // Resets the shift state so that each byte converts on its own.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* in = &byte;
        std::size_t inLeft = 1;
        std::array<unsigned char, 4> out{};
        char* outPtr = reinterpret_cast<char*>(out.data());
        std::size_t outLeft = out.size();
        // Success must fill all four output bytes, that is, exactly one UTF-32 code point.
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == std::size_t(-1) || outLeft != 0)
            return std::nullopt;
        return char32_t(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
    }

    std::array<char32_t, 128> upper_{};
    std::vector<unsigned char> reverse_;
};

const Windows1250& table() {
    static const Windows1250 instance;
    return instance;
}

} // namespace

namespace TagText {

std::string toUtf8(std::string_view windows1250) {
    std::string out;
    out.reserve(windows1250.size());
    for (const char byte : windows1250)
        Utf8::append(out, table().codeOf(static_cast<unsigned char>(byte)));
    return out;
}

std::string fromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        if (const std::size_t length = Utf8::validLength(utf8, at)) {
            const char32_t code = Utf8::decode(utf8, at);
            const unsigned char byte = table().byteOf(code);
            // byteOf gives 0 for a missing character, so only a true U+0000 may stay 0; anything
            // else becomes '?'.
            out += byte != 0 || code == 0 ? char(byte) : '?';
            at += length;
        } else if (Utf8::isCutOff(utf8, at)) {
            break;
        } else {
            out += '?';
            // An invalid sequence yields one '?' and is skipped by the length Utf8 reports for it.
            at += Utf8::brokenLength(utf8, at);
        }
    }
    return out;
}

std::string fromUtf16(std::string_view bytes) {
    return fromUtf8(Unicode::utf16ToUtf8(bytes));
}

bool isLatin1(std::string_view windows1250) {
    for (const char byte : windows1250)
        if (table().codeOf(static_cast<unsigned char>(byte)) != static_cast<unsigned char>(byte))
            return false;
    return true;
}

std::string toUtf16(std::string_view windows1250) {
    return Unicode::utf8ToUtf16(toUtf8(windows1250));
}

} // namespace TagText
