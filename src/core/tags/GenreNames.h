#pragma once

#include <array>
#include <string_view>

// The ID3v1 genre names, index = genre number.
extern const std::array<std::string_view, 148> GenreNames;
