#pragma once

#include <string>
#include <string_view>

// Alphabetical order of list lines with letter case ignored (UTF-8, any script).
bool LineLessIgnoringCase(std::string_view a, std::string_view b);
// A key whose plain byte order is the order above: sorting by keys folds each line only once.
std::string LineSortKey(std::string_view line);
