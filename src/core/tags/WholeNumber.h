#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Reads a typed whole number: optional leading blanks, an optional sign, then decimal digits, or
// hexadecimal digits after "$", "x" or "0x", and nothing after them. Decimal numbers must fit a
// signed 32-bit number; hexadecimal ones may use all 32 bits. Empty when the text is not one.
std::optional<std::int32_t> ParseWholeNumber(std::string_view text);
