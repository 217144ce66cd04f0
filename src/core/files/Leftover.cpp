/*
 * Deletes a stale part file only after a series of checks: the file is opened without following a
 * link, its owner must be the effective user, a non-blocking exclusive flock must succeed, and the
 * name must still point at the opened inode. Only then is it unlinked.
 */
#include "files/Leftover.h"

#include "files/File.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

bool stillNamedBy(const File& file, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(file.fd(), &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

bool removeOwnLeftover(const std::string& path) {
    const File stale(path, O_RDONLY | O_NOFOLLOW);
    if (!stale.isOpen()) {
        // O_NOFOLLOW on a link gives ELOOP, and File gives EINVAL or EISDIR for anything that is
        // not a regular file. All three mean the file is not ours: EEXIST.
        errno = errno == ELOOP || errno == EINVAL || errno == EISDIR ? EEXIST : errno;
        return false;
    }
    struct stat info {};
    if (::fstat(stale.fd(), &info) != 0)
        return false;
    if (info.st_uid != ::geteuid()) {
        errno = EEXIST;
        return false;
    }
    if (::flock(stale.fd(), LOCK_EX | LOCK_NB) != 0) {
        // EWOULDBLOCK means another process holds the lock.
        errno = errno == EWOULDBLOCK ? EBUSY : errno;
        return false;
    }
    // Locked now, it cannot become a running writer's; the name must still be this file.
    if (!stillNamedBy(stale, path)) {
        errno = EBUSY;
        return false;
    }
    return ::unlink(path.c_str()) == 0;
}
