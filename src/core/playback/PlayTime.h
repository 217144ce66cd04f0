#pragma once

#include <cstdint>
#include <string>

// "mm:ss.hh" below an hour, "h:mm:ss" from an hour on, empty for a negative time.
std::string FormatPlayTime(std::int32_t ms);
