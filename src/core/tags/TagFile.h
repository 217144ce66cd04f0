#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

// A regular file held open for one tag operation and closed when the object goes away.
// Opening refuses anything but a regular file, so a FIFO or a device never blocks or feeds a read.
class TagFile {
public:
    // flags and createMode as for open(2); O_CLOEXEC and O_NONBLOCK are added. When the path is
    // no regular file, errno is EISDIR for a folder and EINVAL for anything else.
    TagFile(const std::string& path, int flags, mode_t createMode = 0);
    ~TagFile();
    TagFile(const TagFile&) = delete;
    TagFile& operator=(const TagFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // Size and permission bits as they were when the file was opened.
    std::int64_t size() const { return size_; }
    mode_t mode() const { return mode_; }

    // Reads up to count bytes at offset; fewer only at the end of the file. -1 on an error.
    std::int64_t readAt(std::int64_t offset, char* data, std::size_t count) const;
    bool writeAll(const char* data, std::size_t count);
    bool writeAt(std::int64_t offset, const char* data, std::size_t count);
    // Appends everything of in from offset to its end; the kernel copies where it can.
    bool copyFrom(const TagFile& in, std::int64_t offset);
    // Closes now and tells whether the close succeeded.
    bool close();

private:
    int fd_ = -1;
    std::int64_t size_ = 0;
    mode_t mode_ = 0;
};

// Linux has no read-only attribute: the nearest thing is the owner's write permission.
bool makeWritableForOwner(const std::string& path);
