#include "lists/SelectionBytes.h"

#include "lists/ListLine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A named pipe in a hand-edited list must not block the opening.
std::int64_t fileSize(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return 0;
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return regular ? static_cast<std::int64_t>(info.st_size) : 0;
}

} // namespace

std::int64_t SelectionBytes(const std::vector<std::string>& lines) {
    std::int64_t total = 0;
    for (const std::string& line : lines)
        total += fileSize(LinePath(line));
    return total;
}
