#include "FuzzFile.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct TemporaryFile {
    std::string path;
    int fd = -1;

    TemporaryFile() {
        const char* folder = std::getenv("TMPDIR");
        path = std::string(folder ? folder : "/tmp") + "/zenerosta-fuzz-XXXXXX";
        fd = ::mkstemp(path.data());
        if (fd < 0)
            std::abort();
    }
    ~TemporaryFile() {
        ::close(fd);
        ::unlink(path.c_str());
    }
};

} // namespace

const std::string& fuzzFile(const void* data, std::size_t size) {
    static TemporaryFile file;
    if (::ftruncate(file.fd, 0) != 0 ||
        ::pwrite(file.fd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    return file.path;
}
