#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The strings inside ID3v2 frames, in their four text encodings: 0 ISO-8859-1, 1 UTF-16 with a
// byte-order mark, 2 UTF-16BE, 3 UTF-8. Strings end with a terminator of one NUL (0, 3) or two
// (1, 2), the last string of a frame often without one.
namespace Id3v2Strings {

std::size_t terminatorSize(std::uint8_t encoding);

// Where the first terminator begins, or the data's size when there is none.
std::size_t stringEnd(std::string_view data, std::uint8_t encoding);

// The strings of data as UTF-8; an empty last string after a final terminator is left out.
std::vector<std::string> decodeAll(std::string_view data, std::uint8_t encoding);

// Strings in an encoding, each ended by a terminator but the last.
// For 0 every character must be ISO-8859-1; for 1 each string gets its byte-order mark.
std::string encodeAll(const std::vector<std::string>& utf8, std::uint8_t encoding);

// The content of a frame that came from an ID3v2.4 tag, in the form ID3v2.3 gives it: UTF-8 and
// UTF-16BE texts in UTF-16 with a byte-order mark, the several values of a text frame joined by
// "/". Nothing when the content needs no change or does not have the frame's layout.
std::optional<std::string> fromVersion4(std::string_view id, std::string_view content);

} // namespace Id3v2Strings
