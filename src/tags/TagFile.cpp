/*
 * Wraps one POSIX file descriptor for reading and rewriting tags. Only regular files stay open.
 * Reads are positional and do not move the offset, writes are sequential, and close() can be
 * called more than once, which the destructor relies on.
 */
#include "tags/TagFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TagFile::TagFile(const std::string& path, int flags, mode_t createMode) {
    // O_NONBLOCK keeps the open from waiting on a named pipe, which the regular-file check below
    // then rejects.
    fd_ = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, createMode);
    if (fd_ < 0)
        return;
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    size_ = info.st_size;
    // The mode keeps the permission bits together with the setuid, setgid and sticky bits.
    mode_ = info.st_mode & 07777;
}

TagFile::~TagFile() {
    close();
}

std::int64_t TagFile::readAt(std::int64_t offset, char* data, std::size_t count) const {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(fd_, data + done, count - done, offset + std::int64_t(done));
        // Retries on interruption. The result is less than count only at end of file: 10 bytes
        // asked of a 6-byte file at offset 0 gives 6. An error gives -1, even after a partial
        // read.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += std::size_t(got);
    }
    return std::int64_t(done);
}

bool TagFile::writeAll(const char* data, std::size_t count) {
    while (count > 0) {
        const ssize_t put = ::write(fd_, data, count);
        if (put < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes counts as failure, so the loop cannot spin.
        if (put <= 0)
            return false;
        data += put;
        count -= std::size_t(put);
    }
    return true;
}

bool TagFile::close() {
    if (fd_ < 0)
        return true;
    const int fd = fd_;
    // fd_ is cleared first, so a later call, such as the destructor's, returns true without
    // closing twice.
    fd_ = -1;
    return ::close(fd) == 0;
}

bool makeWritableForOwner(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    // A file whose owner can already write is left as it is; otherwise only the owner-write bit is
    // added.
    if (info.st_mode & S_IWUSR)
        return true;
    return ::chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR) == 0;
}
