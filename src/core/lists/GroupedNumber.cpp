#include "lists/GroupedNumber.h"

// Inserts the commas from the right. 1234567 becomes "1234,567" and then "1,234,567". -1000
// becomes "-1,000".
std::string GroupedNumber(std::int64_t number) {
    std::string text = std::to_string(number);
    // The sign is no digit: -1000 groups like 1000.
    const std::size_t digits = text.size() - (number < 0 ? 1 : 0);
    if (digits >= 4)
        text.insert(text.size() - 3, 1, ',');
    if (digits >= 7)
        text.insert(text.size() - 7, 1, ',');
    return text;
}
