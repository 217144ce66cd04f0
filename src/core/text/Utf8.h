#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The one reading of UTF-8 in the program: well-formed as the Unicode standard defines it (no
// overlong forms, no surrogates, nothing past U+10FFFF).
namespace Utf8 {

// Length in bytes of the well-formed character at text[at], or 0 when that byte starts none.
std::size_t validLength(std::string_view text, std::size_t at);

// The code point of the well-formed character at text[at]; validLength must be above 0.
char32_t decode(std::string_view text, std::size_t at);

void append(std::string& out, char32_t codePoint);

// The bytes a broken character takes: its lead and the continuation bytes that follow it, as
// many as the lead announces. A character cut off by the end of the text takes the rest.
std::size_t brokenLength(std::string_view text, std::size_t at);

// The text ends inside a character that the lead at text[at] began.
bool isCutOff(std::string_view text, std::size_t at);

} // namespace Utf8
