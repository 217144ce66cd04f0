#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The list files TLista.Zrl and VLista.Zrl: one list line per text line, each ending in CR LF.

// A list file that opened but could not be read or written; what() is the system's text.
class ListFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Splits file content into lines: a line ends at CR LF, a lone LF or a lone CR; a break at the
// very end adds no empty line; a NUL ends the reading.
std::vector<std::string> ParseListLines(std::string_view content);
// The lines of a list file; nullopt when it cannot be opened. Throws ListFileError, also for a
// folder or anything else that is no regular file.
std::optional<std::vector<std::string>> ReadListFile(const std::string& path);
// Replaces the file with the lines, never losing the old file on failure. Throws ListFileError.
void WriteListFile(const std::string& path, const std::vector<std::string>& lines);
