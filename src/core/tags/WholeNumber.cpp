/*
 * Parses a signed decimal or hexadecimal 32-bit number from typed text and rejects any stray
 * character.
 */
#include "tags/WholeNumber.h"

namespace {

int digitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // 99 is above either base, so any other character rejects the text.
    return 99;
}

bool startsWithHexMark(std::string_view& text) {
    for (std::string_view mark : {"$", "x", "X", "0x", "0X"})
        if (text.starts_with(mark)) {
            text.remove_prefix(mark.size());
            return true;
        }
    return false;
}

} // namespace

std::optional<std::int32_t> ParseWholeNumber(std::string_view text) {
    while (text.starts_with(' '))
        text.remove_prefix(1);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    const bool hex = startsWithHexMark(text);
    const int base = hex ? 16 : 10;
    // A minus sign raises the decimal limit by one so that "-2147483648" fits; hex may use all 32
    // bits, so "$FFFFFFFF" comes back as -1.
    const std::uint64_t limit = hex ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        const int digit = digitValue(c);
        if (digit >= base)
            return std::nullopt;
        value = value * base + static_cast<std::uint64_t>(digit);
        // The limit is checked after every digit, so the 64-bit value never gets past 0xFFFFFFFF *
        // 16 + 15.
        if (value > limit)
            return std::nullopt;
    }
    const auto bits = static_cast<std::uint32_t>(value);
    // Negation wraps in unsigned arithmetic: "-0x10" gives 0u - 16, which reads back as -16.
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}
