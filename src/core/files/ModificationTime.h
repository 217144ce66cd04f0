#pragma once

#include <cstdint>
#include <optional>
#include <string>

// When the file at path was last changed, in seconds since 1970 (UTC); nothing when the path
// cannot be found. A link counts as the file it leads to.
std::optional<std::int64_t> modificationTime(const std::string& path);
