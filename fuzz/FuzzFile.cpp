/*
 * Gives fuzz targets a path to a file that holds the current input's bytes. fuzzFile keeps one
 * unlinked temporary file for the whole process, truncating and rewriting it on each call and
 * handing out its /proc/self/fd path. fuzzNamedFile instead rewrites a real song.mp3 inside a
 * private folder made by mkdtemp. Both files are function statics created on the first call, and
 * any I/O failure aborts, which the fuzzer reports as a crash.
 */
#include "FuzzFile.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The file is unlinked at once and reached through /proc, so nothing is left behind however the
// fuzzer ends (a crash included).
struct TemporaryFile {
    int fd = -1;
    std::string path;

    TemporaryFile() {
        const char* folder = std::getenv("TMPDIR");
        std::string name = std::string(folder ? folder : "/tmp") + "/zenerosta-fuzz-XXXXXX";
        // mkstemp replaces the XXXXXX in place, which is why the name is kept in a mutable string.
        fd = ::mkstemp(name.data());
        if (fd < 0)
            std::abort();
        ::unlink(name.c_str());
        // The descriptor is never closed, so this path stays valid for the life of the process.
        path = "/proc/self/fd/" + std::to_string(fd);
    }
};

} // namespace

const std::string& fuzzFile(const void* data, std::size_t size) {
    static const TemporaryFile file;
    // Truncating first means a shorter input leaves no tail from a longer earlier one. pwrite at
    // offset 0 ignores the file position.
    if (::ftruncate(file.fd, 0) != 0 ||
        ::pwrite(file.fd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    return file.path;
}

namespace {

struct NamedFile {
    std::string folder;
    std::string path;

    NamedFile() {
        const char* parent = std::getenv("TMPDIR");
        folder = std::string(parent ? parent : "/tmp") + "/zenerosta-fuzz-XXXXXX";
        if (!::mkdtemp(folder.data()))
            std::abort();
        path = folder + "/song.mp3";
    }
    // Removes song.mp3~ as well, so rmdir finds the folder empty when only those two names were
    // used.
    ~NamedFile() {
        ::unlink(path.c_str());
        ::unlink((path + "~").c_str());
        ::rmdir(folder.c_str());
    }
};

} // namespace

const std::string& fuzzNamedFile(const void* data, std::size_t size) {
    static const NamedFile file;
    const int fd = ::open(file.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, data, size) != static_cast<ssize_t>(size) || ::close(fd) != 0)
        std::abort();
    return file.path;
}
