#include "copy/CopyFileTo.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t BufferSize = 4096;

// Closes on every path out of CopyFileTo; close() of the target is checked separately.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closing can report a delayed write error (NFS, quota), so its result counts.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

std::string fileNameOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

bool sameFile(const struct stat& a, const std::string& path) {
    struct stat b {};
    return ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A fresh hidden file in folder, created exclusively (O_EXCL never follows a link), with the
// mode a new file gets from the umask.
int createTemporary(const std::string& folder, std::string& name) {
    static std::minstd_rand random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + ".zenerosta-" + std::to_string(random()) + ".part";
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

ssize_t readSome(int fd, char* buffer) {
    ssize_t r;
    do
        r = ::read(fd, buffer, BufferSize);
    while (r < 0 && errno == EINTR);
    return r;
}

ssize_t writeAll(int fd, const char* buffer, ssize_t size) {
    ssize_t w;
    do
        w = ::write(fd, buffer, static_cast<std::size_t>(size));
    while (w < 0 && errno == EINTR);
    return w;
}

// Block by block until the end of the source; a read error or a short write is a failure.
bool copyBlocks(int source, int target) {
    std::array<char, BufferSize> buffer{};
    for (;;) {
        const ssize_t r = readSome(source, buffer.data());
        if (r <= 0)
            return r == 0;
        if (writeAll(target, buffer.data(), r) != r)
            return false;
    }
}

} // namespace

bool CopyFileTo(const std::string& source, const std::string& targetFolder) {
    Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (!in.valid() || ::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const std::string target = targetFolder + fileNameOf(source);
    // Already there: writing it would only replace the file with itself.
    if (sameFile(info, target))
        return true;

    std::string temporary;
    Fd out(createTemporary(targetFolder, temporary));
    if (!out.valid())
        return false;
    const bool complete = copyBlocks(in.get(), out.get());
    if (out.close() && complete && std::rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}
