#pragma once

#include <string>
#include <string_view>

// Tag texts are 8-bit Windows-1250 (the Hungarian set); the screen and list files are UTF-8.
// The one conversion used wherever a tag text becomes screen text and back.
namespace TagText {
std::string toUtf8(std::string_view windows1250);
// A character that Windows-1250 lacks becomes "?".
std::string fromUtf8(std::string_view utf8);
// UTF-16 with a byte-order mark (big-endian without one) to Windows-1250; "?" for what it lacks.
std::string fromUtf16(std::string_view bytes);
} // namespace TagText
