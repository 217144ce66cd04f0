/*
 * Sums the sizes of the files named by the list lines' paths; a file without a size adds 0.
 */
#include "lists/SelectionBytes.h"

#include "files/File.h"
#include "lists/ListLine.h"

std::int64_t SelectionBytes(const std::vector<std::string>& lines) {
    std::int64_t total = 0;
    for (const std::string& line : lines)
        total += regularFileSize(LinePath(line)).value_or(0);
    return total;
}
