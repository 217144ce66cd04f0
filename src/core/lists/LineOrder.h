#pragma once

#include <string>
#include <string_view>

// Hungarian alphabetical order with letter case ignored: a á b c cs d dz dzs e é ... o ó ö ő ...
// u ú ü ű ... z zs. The letters with accents sort as their base letter (ö and ü as letters of
// their own) and only decide between words that are otherwise equal; spaces and punctuation
// come before digits, digits before letters, other scripts after them.

// A key whose plain byte order is that order for one text.
std::string CollationKey(std::string_view text);
// The key of a list line: its label, then its path.
std::string LineSortKey(std::string_view line);
// Lines in that order; for one comparison (sorting compares keys, made once per line).
bool LineLessIgnoringCase(std::string_view a, std::string_view b);
