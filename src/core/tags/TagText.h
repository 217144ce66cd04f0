#pragma once

#include <string>
#include <string_view>

// Tag texts are 8-bit Windows-1250 (the Hungarian set); the screen and list files are UTF-8.
// The one conversion used wherever a tag text becomes screen text and back.
namespace TagText {

// The five bytes Windows-1250 leaves undefined become the control characters of the same
// number, as Windows itself reads them, so that every text comes back byte for byte.
std::string toUtf8(std::string_view windows1250);
// A character that Windows-1250 lacks becomes "?"; a character cut off at the end is dropped.
std::string fromUtf8(std::string_view utf8);
// UTF-16 with a byte-order mark (big-endian without one) to Windows-1250; "?" for what it lacks.
std::string fromUtf16(std::string_view bytes);

// Every byte means the same character in ISO-8859-1, so the bytes can be written as they are
// where ISO-8859-1 is expected.
bool isLatin1(std::string_view windows1250);

// UTF-16 as ID3v2 writes it: little-endian after a byte-order mark.
std::string toUtf16(std::string_view windows1250);

} // namespace TagText
