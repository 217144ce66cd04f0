#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>

// A regular file held open for one operation and closed when the object goes away. Opening
// refuses anything but a regular file, so a FIFO or a device never blocks or feeds a read.
class File {
public:
    // flags and createMode as for open(2); O_CLOEXEC and O_NONBLOCK are added. When the path is
    // no regular file, errno is EISDIR for a folder and EINVAL for anything else.
    File(const std::string& path, int flags, mode_t createMode = 0);
    // Moving hands the open file over; there is no copying.
    File(File&& other) noexcept;
    ~File();

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // Size and permission bits as they were when the file was opened.
    std::int64_t size() const { return size_; }
    mode_t mode() const { return mode_; }

    // Reads up to count bytes at offset; fewer only at the end of the file. -1 on an error.
    std::int64_t readAt(std::int64_t offset, char* data, std::size_t count) const;
    bool writeAll(const char* data, std::size_t count);
    bool writeAt(std::int64_t offset, const char* data, std::size_t count);
    // Hears how many bytes a copy has appended so far; returning false stops it.
    using Progress = std::function<bool(std::int64_t copied)>;

    // Appends everything of in from offset to its end; the kernel copies where it can. progress,
    // when given, is told after each piece; a stop fails with errno ECANCELED.
    bool copyFrom(const File& in, std::int64_t offset, const Progress& progress = {});
    // Waits until the written data is on the disk.
    bool sync();
    // Closes now and tells whether the close succeeded: a delayed write error (NFS, quota) shows
    // only here.
    bool close();

private:
    int fd_ = -1;
    std::int64_t size_ = 0;
    mode_t mode_ = 0;
};

// The size of the regular file at path; nothing when it does not open for reading or is no
// regular file. A FIFO does not hold the caller up.
std::optional<std::int64_t> regularFileSize(const std::string& path);
