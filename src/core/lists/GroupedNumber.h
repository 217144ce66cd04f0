#pragma once

#include <cstdint>
#include <string>

// A byte count with at most two commas: 1234567890 is "1234,567,890".
std::string GroupedNumber(std::int64_t number);
