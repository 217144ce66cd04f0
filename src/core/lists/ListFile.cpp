#include "lists/ListFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

ListFileError systemError() {
    return ListFileError(std::strerror(errno));
}

// Closes the descriptor when it goes out of scope, unless released.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Reads straight into the string at the size the file has, then on in case it grew.
std::string readAll(int fd) {
    struct stat info {};
    std::string content(::fstat(fd, &info) == 0 && info.st_size > 0
                            ? static_cast<std::size_t>(info.st_size) + 1
                            : 1 << 16,
                        '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == content.size())
            content.resize(content.size() * 2);
        const ssize_t n = ::read(fd, content.data() + used, content.size() - used);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw systemError();
        }
        used += static_cast<std::size_t>(n);
    }
    content.resize(used);
    return content;
}

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw systemError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void writeLines(int fd, const std::vector<std::string>& lines) {
    constexpr std::size_t chunk = 1 << 20;
    std::string buffer;
    buffer.reserve(chunk + 4096);
    for (const std::string& line : lines) {
        buffer += line;
        buffer += "\r\n";
        if (buffer.size() >= chunk) {
            writeAll(fd, buffer);
            buffer.clear();
        }
    }
    writeAll(fd, buffer);
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself survive a crash; a folder that refuses fsync is no reason to fail.
void syncFolder(const std::string& folder) {
    const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

} // namespace

std::vector<std::string> ParseListLines(std::string_view content) {
    content = content.substr(0, content.find('\0'));
    std::vector<std::string> lines;
    // The next CR and the next LF are each searched for once, so the scan stays linear.
    std::size_t nextCr = content.find('\r');
    std::size_t nextLf = content.find('\n');
    std::size_t start = 0;
    while (start < content.size()) {
        if (nextCr < start)
            nextCr = content.find('\r', start);
        if (nextLf < start)
            nextLf = content.find('\n', start);
        const std::size_t end = std::min({nextCr, nextLf, content.size()});
        lines.emplace_back(content.substr(start, end - start));
        start = end + (end == nextCr && nextLf == end + 1 ? 2 : 1);
    }
    return lines;
}

std::optional<std::vector<std::string>> ReadListFile(const std::string& path) {
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return std::nullopt;
    return ParseListLines(readAll(fd.get()));
}

void WriteListFile(const std::string& path, const std::vector<std::string>& lines) {
    // The old list stays in place until the new one is complete on disk.
    const std::string temporary = path + ".new";
    FileDescriptor fd(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (fd.get() < 0)
        throw systemError();
    try {
        writeLines(fd.get(), lines);
        if (::fsync(fd.get()) != 0 || ::close(fd.release()) != 0)
            throw systemError();
        if (::rename(temporary.c_str(), path.c_str()) != 0)
            throw systemError();
    } catch (const ListFileError&) {
        ::unlink(temporary.c_str());
        throw;
    }
    syncFolder(folderOf(path));
}
