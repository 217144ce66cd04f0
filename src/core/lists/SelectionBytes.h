#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The byte total of the files named by the lines' paths. A file that does not open for reading
// (missing, no right, no path) or is no regular file adds nothing.
std::int64_t SelectionBytes(const std::vector<std::string>& lines);
