#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The list files TLista.Zrl and VLista.Zrl: one list line per text line, each ending in CR LF.

// A list file that could not be read or written; what() is a Hungarian UTF-8 text that names the
// file and says what failed.
class ListFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Far above any real list (a million lines of a thousand bytes); a larger "list" is a mistake or
// a trap, and reading it would only exhaust the memory.
constexpr std::int64_t MaxListFileSize = std::int64_t(1) << 30;

struct ListFileContent {
    std::vector<std::string> lines;
    // The 1-based numbers of the lines left out because their path is longer than any path can be.
    std::vector<std::size_t> refusedLines;
};

// Splits file content into lines: a line ends at CR LF, a lone LF or a lone CR; a break at the
// very end adds no empty line; a NUL ends the reading.
std::vector<std::string> ParseListLines(std::string_view content);
// The lines of a list file; nullopt when there is no such file. Throws ListFileError when it is
// there but cannot be read: no regular file, no right to read, larger than MaxListFileSize. A
// ".new" file that an interrupted save of the user left behind is removed first.
std::optional<ListFileContent> ReadListFile(const std::string& path);
// Replaces the file with the lines, never losing the old file on failure. The new content goes
// through "<path>.new", made exclusively so that a file planted there is never written through.
// Throws ListFileError.
void WriteListFile(const std::string& path, const std::vector<std::string>& lines);
// The warning about lines that ReadListFile left out of the file at path.
std::string RefusedLinesText(const std::string& path, const std::vector<std::size_t>& lines);
