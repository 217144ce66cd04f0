#include "files/ModificationTime.h"

#include <sys/stat.h>

// Gives only the whole seconds of st_mtim. Any stat failure gives nothing.
std::optional<std::int64_t> modificationTime(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return info.st_mtim.tv_sec;
}
