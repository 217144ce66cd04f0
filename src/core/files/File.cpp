/*
 * Wraps one open regular file. The constructor opens the path and checks it with fstat, then
 * records its size and permission bits. Reads and writes repeat partial transfers and EINTR until
 * done. copyFrom appends another file's contents, first through copy_file_range and then through a
 * buffered read/write loop that resumes at the same offset. A progress callback that returns false
 * ends a copy with errno ECANCELED. close() clears the descriptor before closing it, so the
 * destructor never closes it a second time.
 */
#include "files/File.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The buffer size of the plain read/write loop in copyFrom, 1 MiB.
constexpr std::size_t CopyBlockSize = 1 << 20;
// What the kernel copies in one call: small enough that a copy to a slow disk still reports
// several times a second, large enough that the calls cost nothing beside the copying.
constexpr std::size_t KernelCopyPiece = 8 << 20;

// Having no callback means go on. A stop sets ECANCELED, so callers read it from errno like any
// other failure.
bool goOn(const File::Progress& progress, std::int64_t copied) {
    if (!progress || progress(copied))
        return true;
    errno = ECANCELED;
    return false;
}

// Writes all count bytes through write, which may take fewer at a time; taking none is an error.
template <typename Write> bool writeFully(const char* data, std::size_t count, Write write) {
    while (count > 0) {
        const ssize_t put = write(data, count);
        if (put < 0 && errno == EINTR)
            continue;
        // A write that takes 0 bytes becomes EIO, so the loop cannot spin forever. A negative
        // result keeps the errno that write set.
        if (put <= 0) {
            errno = put == 0 ? EIO : errno;
            return false;
        }
        data += put;
        count -= std::size_t(put);
    }
    return true;
}

} // namespace

File::File(const std::string& path, int flags, mode_t createMode) {
    // O_NONBLOCK keeps the open of a FIFO from waiting for its other end, and the fstat check
    // below then refuses the FIFO.
    fd_ = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, createMode);
    if (fd_ < 0)
        return;
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        // A failed fstat leaves info zeroed, and that case also reports EINVAL.
        const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(fd_);
        fd_ = -1;
        errno = error;
        return;
    }
    size_ = info.st_size;
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    mode_ = info.st_mode & 07777;
}

// other is left at -1, so its destructor closes nothing.
File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_), mode_(other.mode_) {}

File::~File() {
    close();
}

std::int64_t File::readAt(std::int64_t offset, char* data, std::size_t count) const {
    std::size_t done = 0;
    while (done < count) {
        // pread leaves the file position alone, so reading works at any offset on a const File.
        const ssize_t got = ::pread(fd_, data + done, count - done, offset + std::int64_t(done));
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

bool File::writeAll(const char* data, std::size_t count) {
    return writeFully(data, count, [this](const char* from, std::size_t size) {
        return ::write(fd_, from, size);
    });
}

bool File::writeAt(std::int64_t offset, const char* data, std::size_t count) {
    return writeFully(data, count, [&](const char* from, std::size_t size) {
        const ssize_t put = ::pwrite(fd_, from, size, offset);
        // The offset advances only by bytes actually written.
        offset += std::max<ssize_t>(put, 0);
        return put;
    });
}

bool File::copyFrom(const File& in, std::int64_t offset, const Progress& progress) {
    // The kernel advances from, so from - offset is the byte count so far. With offset 100, one 8
    // MiB piece makes from 8388708 and reports 8388608.
    loff_t from = offset;
    for (;;) {
        // A null output offset uses and advances fd_'s own position, so this appends just as
        // writeAll does.
        const ssize_t copied = ::copy_file_range(in.fd(), &from, fd_, nullptr, KernelCopyPiece, 0);
        if (copied > 0 && !goOn(progress, from - offset))
            return false;
        if (copied > 0)
            continue;
        if (copied == 0)
            return true;
        if (errno == EINTR)
            continue;
        // Some file systems and older kernels refuse; the plain loop goes on from where it was.
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return false;
        // from already holds what the kernel copied, and the output position has moved with it, so
        // the loop below continues without a gap.
        break;
    }
    std::vector<char> block(CopyBlockSize);
    for (;;) {
        const std::int64_t got = in.readAt(from, block.data(), block.size());
        // 0 means the end of the input and gives success. -1 fails with readAt's errno.
        if (got <= 0)
            return got == 0;
        if (!writeAll(block.data(), std::size_t(got)))
            return false;
        from += got;
        if (!goOn(progress, from - offset))
            return false;
    }
}

bool File::sync() {
    return ::fsync(fd_) == 0;
}

bool File::close() {
    if (fd_ < 0)
        return true;
    const int fd = fd_;
    // fd_ is cleared first, so a failed close is not repeated by the destructor.
    fd_ = -1;
    return ::close(fd) == 0;
}

std::optional<std::int64_t> regularFileSize(const std::string& path) {
    // The File closes again when the function returns. O_NONBLOCK keeps a FIFO from blocking the
    // call.
    const File file(path, O_RDONLY);
    if (!file.isOpen())
        return std::nullopt;
    return file.size();
}
