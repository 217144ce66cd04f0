#include "lists/ListFile.h"

#include "files/File.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

ListFileError systemError() {
    return ListFileError(std::strerror(errno));
}

// Reads straight into the string at the size the file had when it opened, then on in case it
// grew.
std::string readAll(const File& file) {
    std::string content(static_cast<std::size_t>(file.size()) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        const std::int64_t n =
            file.readAt(std::int64_t(used), content.data() + used, content.size() - used);
        if (n < 0)
            throw systemError();
        used += static_cast<std::size_t>(n);
        if (used < content.size())
            break;
        content.resize(content.size() * 2);
    }
    content.resize(used);
    return content;
}

void writeAll(File& file, std::string_view bytes) {
    if (!file.writeAll(bytes.data(), bytes.size()))
        throw systemError();
}

void writeLines(File& file, const std::vector<std::string>& lines) {
    constexpr std::size_t chunk = 1 << 20;
    std::string buffer;
    buffer.reserve(chunk + 4096);
    for (const std::string& line : lines) {
        buffer += line;
        buffer += "\r\n";
        if (buffer.size() >= chunk) {
            writeAll(file, buffer);
            buffer.clear();
        }
    }
    writeAll(file, buffer);
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself survive a crash; a folder that refuses fsync is no reason to fail.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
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
    const File file(path, O_RDONLY);
    if (file.isOpen())
        return ParseListLines(readAll(file));
    // A folder or a device opens but holds no list: File refuses it with EISDIR or EINVAL.
    if (errno == EISDIR || errno == EINVAL)
        throw systemError();
    return std::nullopt;
}

void WriteListFile(const std::string& path, const std::vector<std::string>& lines) {
    // The old list stays in place until the new one is complete on disk.
    const std::string temporary = path + ".new";
    File file(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0666);
    if (!file.isOpen())
        throw systemError();
    try {
        writeLines(file, lines);
        if (!file.sync() || !file.close())
            throw systemError();
        if (::rename(temporary.c_str(), path.c_str()) != 0)
            throw systemError();
    } catch (const ListFileError&) {
        ::unlink(temporary.c_str());
        throw;
    }
    syncFolder(folderOf(path));
}
