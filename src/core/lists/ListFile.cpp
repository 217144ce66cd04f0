#include "lists/ListFile.h"

#include "files/File.h"
#include "files/FileErrorText.h"
#include "files/Leftover.h"
#include "lists/ListLine.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <new>
#include <unistd.h>

namespace {

std::string reasonText(int error) {
    // The general text speaks of sound files; here a FIFO or a device stands at a list's name.
    return error == EINVAL ? "nem közönséges fájl, hanem például FIFO vagy eszköz"
                           : fileErrorText(error);
}

ListFileError fileError(const char* action, const std::string& path, const std::string& reason) {
    std::string text = "Nem sikerült ";
    text.append(action).append(" a listafájlt (").append(path).append("): ").append(reason);
    return ListFileError(text);
}

ListFileError readError(const std::string& path, const std::string& reason) {
    return fileError("beolvasni", path, reason);
}

ListFileError saveError(const std::string& path, const std::string& reason) {
    return fileError("menteni", path, reason);
}

ListFileError tooLarge(const std::string& path) {
    return readError(path, "nagyobb 1 GiB-nál, ekkora lista nem lehet");
}

// Reads straight into the string at the size the file had when it opened, then on in case it
// grew, but never past MaxListFileSize.
std::string readAll(const File& file, const std::string& path) {
    if (file.size() > MaxListFileSize)
        throw tooLarge(path);
    std::string content(static_cast<std::size_t>(file.size()) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        const std::int64_t n =
            file.readAt(std::int64_t(used), content.data() + used, content.size() - used);
        if (n < 0)
            throw readError(path, reasonText(errno));
        used += static_cast<std::size_t>(n);
        if (used > std::size_t(MaxListFileSize))
            throw tooLarge(path);
        if (used < content.size())
            break;
        content.resize(std::min(content.size() * 2, std::size_t(MaxListFileSize) + 1));
    }
    content.resize(used);
    return content;
}

// The label field holds at least one byte per character, so only a longer line can hold a path
// that no file can have; such a line would also choke the list box's text layout.
bool pathTooLong(const std::string& line) {
    return line.size() >= LabelWidth + PATH_MAX && LinePath(line).size() >= PATH_MAX;
}

ListFileContent withoutOverlongLines(std::vector<std::string> lines) {
    ListFileContent content;
    content.lines.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (pathTooLong(lines[i]))
            content.refusedLines.push_back(i + 1);
        else
            content.lines.push_back(std::move(lines[i]));
    }
    return content;
}

std::optional<ListFileContent> readListFile(const std::string& path) {
    const File file(path, O_RDONLY);
    if (!file.isOpen()) {
        if (errno == ENOENT)
            return std::nullopt;
        throw readError(path, reasonText(errno));
    }
    return withoutOverlongLines(ParseListLines(readAll(file, path)));
}

bool writeLines(File& file, const std::vector<std::string>& lines) {
    constexpr std::size_t chunk = 1 << 20;
    std::string buffer;
    buffer.reserve(chunk + 4096);
    for (const std::string& line : lines) {
        buffer += line;
        buffer += "\r\n";
        if (buffer.size() >= chunk) {
            if (!file.writeAll(buffer.data(), buffer.size()))
                return false;
            buffer.clear();
        }
    }
    return file.writeAll(buffer.data(), buffer.size());
}

// The old list stays in place until the new one is complete on disk.
bool writeAndReplace(File& file, const std::string& temporary, const std::string& path,
                     const std::vector<std::string>& lines) {
    return writeLines(file, lines) && file.sync() && file.close() &&
           ::rename(temporary.c_str(), path.c_str()) == 0;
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

std::optional<ListFileContent> ReadListFile(const std::string& path) {
    // A ".new" that a killed save of this user left behind goes; anything else at that name
    // (another user's file, a link, a FIFO) stays, and the exclusive create then refuses it.
    removeOwnLeftover(path + ".new");
    try {
        return readListFile(path);
    } catch (const std::bad_alloc&) {
        throw readError(path, fileErrorText(ENOMEM));
    }
}

void WriteListFile(const std::string& path, const std::vector<std::string>& lines) {
    const std::string temporary = path + ".new";
    removeOwnLeftover(temporary);
    File file(temporary, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (!file.isOpen()) {
        const int error = errno;
        throw saveError(path, error == EEXIST ? fileErrorText(EEXIST).append(": ").append(temporary)
                                              : reasonText(error));
    }
    bool saved = false;
    int error = ENOMEM;
    try {
        saved = writeAndReplace(file, temporary, path, lines);
        error = errno;
    } catch (const std::bad_alloc&) {
    }
    if (!saved) {
        ::unlink(temporary.c_str());
        throw saveError(path, reasonText(error));
    }
    syncFolder(folderOf(path));
}

std::string RefusedLinesText(const std::string& path, const std::vector<std::size_t>& lines) {
    constexpr std::size_t shown = 10;
    std::string numbers;
    for (std::size_t i = 0; i < std::min(lines.size(), shown); ++i)
        numbers.append(i == 0 ? "" : ", ").append(std::to_string(lines[i])).append(".");
    if (lines.size() > shown)
        numbers.append(" … (összesen ").append(std::to_string(lines.size())).append(")");
    std::string text = "Kimaradt a listafájl (";
    text.append(path).append(") ").append(numbers);
    return text.append(" sora: hosszabb benne az elérési út, mint amilyen egy fájlé lehet.");
}
