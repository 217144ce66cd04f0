#pragma once

#include <string>
#include <string_view>

// Exact conversions between the Unicode forms that ID3v2 texts use. What the source garbles
// becomes U+FFFD; a character cut off at the end is dropped.
namespace Unicode {

// With a byte-order mark, either order; big-endian without one.
std::string utf16ToUtf8(std::string_view bytes);
// Little-endian after a byte-order mark.
std::string utf8ToUtf16(std::string_view utf8);
std::string latin1ToUtf8(std::string_view latin1);

} // namespace Unicode
