#include "copy/CopyFileTo.h"

#include "files/File.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string fileNameOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

bool sameFile(const File& file, const std::string& path) {
    struct stat a {};
    struct stat b {};
    return ::fstat(file.fd(), &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// A fresh hidden file in folder, created exclusively (O_EXCL never follows a link), with the
// mode a new file gets from the umask.
File createTemporary(const std::string& folder, std::string& name) {
    static std::minstd_rand random{std::random_device{}()};
    for (int attempt = 1;; ++attempt) {
        name = folder + ".zenerosta-" + std::to_string(random()) + ".part";
        File file(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
        if (file.isOpen() || errno != EEXIST || attempt == 100)
            return file;
    }
}

} // namespace

bool CopyFileTo(const std::string& source, const std::string& targetFolder) {
    const File in(source, O_RDONLY);
    if (!in.isOpen())
        return false;
    const std::string target = targetFolder + fileNameOf(source);
    // Already there: writing it would only replace the file with itself.
    if (sameFile(in, target))
        return true;

    std::string temporary;
    File out = createTemporary(targetFolder, temporary);
    if (!out.isOpen())
        return false;
    const bool complete = out.copyFrom(in, 0);
    if (out.close() && complete && std::rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}
