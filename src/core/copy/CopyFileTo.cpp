#include "copy/CopyFileTo.h"

#include "files/File.h"
#include "files/Leftover.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view PartPrefix = ".zenerosta-";
constexpr std::string_view PartSuffix = ".part";

std::string fileNameOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

bool isPartName(std::string_view name) {
    if (name.size() <= PartPrefix.size() + PartSuffix.size() || !name.starts_with(PartPrefix) ||
        !name.ends_with(PartSuffix))
        return false;
    name.remove_prefix(PartPrefix.size());
    name.remove_suffix(PartSuffix.size());
    return std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// stat, not open: a FIFO at the target's name must not hold the copy up.
bool sameFile(int fd, const std::string& path) {
    struct stat a {};
    struct stat b {};
    return ::fstat(fd, &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// A fresh hidden part file in folder, created exclusively (O_EXCL never follows a link) with the
// mode a new file gets from the umask, and locked while it is written, so that a copy starting
// meanwhile does not take it for a leftover. One that did so just before the lock has removed
// it; then the next name is tried.
File createPartFile(const std::string& folder, std::string& name) {
    thread_local std::minstd_rand random{std::random_device{}()};
    for (int attempt = 1;; ++attempt) {
        name = folder;
        name.append(PartPrefix).append(std::to_string(random())).append(PartSuffix);
        File file(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
        if (!file.isOpen() && (errno != EEXIST || attempt == 100))
            return file;
        // Where the file system has no locks the copy goes on unguarded.
        if (file.isOpen() && (::flock(file.fd(), LOCK_EX) != 0 || sameFile(file.fd(), name)))
            return file;
    }
}

CopyResult refusal() {
    return errno == EINVAL || errno == EISDIR ? CopyResult::NotRegularFile : CopyResult::Failed;
}

// Fills the part file and gives it the target's name; removes it when that fails.
CopyResult fill(File& out, const std::string& part, const File& in, const std::string& target,
                const CopyProgress& progress) {
    const bool complete = out.copyFrom(in, 0, progress);
    const bool stopped = !complete && errno == ECANCELED;
    if (complete && out.close() && std::rename(part.c_str(), target.c_str()) == 0)
        return CopyResult::Copied;
    const int error = errno;
    ::unlink(part.c_str());
    errno = error;
    return stopped ? CopyResult::Stopped : CopyResult::Failed;
}

} // namespace

CopyResult CopyFileTo(const std::string& source, const std::string& targetFolder,
                      const CopyProgress& progress) {
    const File in(source, O_RDONLY);
    if (!in.isOpen())
        return refusal();
    const std::string target = targetFolder + fileNameOf(source);
    if (sameFile(in.fd(), target))
        return CopyResult::SameFile;

    std::string part;
    File out = createPartFile(targetFolder, part);
    if (!out.isOpen())
        return CopyResult::Failed;
    // The lock belongs to the open file: a duplicate keeps it past out.close(), which comes
    // before the rename to report a delayed write error, until the part file has its final name.
    const int lockHolder = ::fcntl(out.fd(), F_DUPFD_CLOEXEC, 0);
    const CopyResult result = fill(out, part, in, target, progress);
    const int error = errno;
    if (lockHolder >= 0)
        ::close(lockHolder);
    errno = error;
    return result;
}

void removeLeftoverCopies(const std::string& folder) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (isPartName(entry->path().filename().native()))
            removeOwnLeftover(entry->path());
    }
}
