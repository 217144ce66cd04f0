#pragma once

#include <string_view>

// Alphabetical order of list lines with letter case ignored (UTF-8, any script).
bool LineLessIgnoringCase(std::string_view a, std::string_view b);
