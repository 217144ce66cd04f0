#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class TID3v1;

// A list line: a label field of exactly LabelWidth characters (UTF-8 text padded with spaces)
// followed directly by the full path of the file.
constexpr int LabelWidth = 150;

// Reads the file's ID3v1 tag with tag and builds its line: "Artist: Title", the title alone, or
// the file name. A NUL, CR or LF in a tag text becomes a blank.
std::string MakeListLine(const std::string& path, TID3v1& tag);
// The bytes of the label field (fewer than its width for a short line).
std::size_t LabelFieldBytes(std::string_view line);
// Everything after the label field; empty when the line is no longer than it.
std::string LinePath(std::string_view line);
// The label field without its trailing spaces.
std::string LineLabel(std::string_view line);
