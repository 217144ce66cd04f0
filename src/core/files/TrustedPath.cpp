/*
 * Resolves a path one component at a time into an absolute path starting from "/". The components
 * still to go wait in a deque, and a link is expanded by pushing its target's components in front
 * of them. Because the result never holds a link, ".." can just drop its last component. Only
 * trusted links are followed, and at most MaxLinks of them, which ends link cycles with ELOOP.
 */
#include "files/TrustedPath.h"

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int MaxLinks = 40;

// Splits at every slash and keeps the empty pieces: "/a" gives "" and "a". The resolve loop skips
// empty pieces.
void pushFront(std::deque<std::string>& parts, const std::string& path) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        pieces.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    parts.insert(parts.begin(), pieces.begin(), pieces.end());
}

std::string joined(const std::string& folder, const std::string& name) {
    // Keeps the root from giving "//name".
    std::string path = folder == "/" ? std::string() : folder;
    return path.append("/").append(name);
}

std::string parentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // "/a" gives "/", and "/" stays "/", so ".." at the root stays at the root.
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

std::optional<std::string> linkTarget(const std::string& link, const struct stat& info) {
    // For a link, lstat's st_size is the length of its target. 4096 is used when it reports none.
    std::string target(std::size_t(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
    const ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
    if (length < 0)
        return std::nullopt;
    target.resize(std::size_t(length));
    return target;
}

bool trusted(const struct stat& link, const std::string& folder) {
    struct stat owner {};
    if (::stat(folder.c_str(), &owner) != 0)
        return false;
    // A link is trusted when its owner is the effective user or the owner of the folder holding
    // it. Otherwise the error is EACCES.
    if (link.st_uid == ::geteuid() || link.st_uid == owner.st_uid)
        return true;
    errno = EACCES;
    return false;
}

} // namespace

std::optional<TrustedPath> resolveTrustedPath(const std::string& path) {
    if (path.empty()) {
        errno = ENOENT;
        return std::nullopt;
    }
    std::deque<std::string> parts;
    pushFront(parts, path);
    // A relative path gets the working folder's components in front of it.
    if (path.front() != '/') {
        char* here = ::getcwd(nullptr, 0);
        if (!here)
            return std::nullopt;
        pushFront(parts, here);
        std::free(here);
    }
    TrustedPath result{"/"};
    int links = 0;
    while (!parts.empty()) {
        const std::string part = parts.front();
        parts.pop_front();
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            result.path = parentOf(result.path);
            continue;
        }
        const std::string next = joined(result.path, part);
        struct stat info {};
        if (::lstat(next.c_str(), &info) != 0)
            return std::nullopt;
        if (!S_ISLNK(info.st_mode)) {
            result.path = next;
            continue;
        }
        if (++links > MaxLinks) {
            errno = ELOOP;
            return std::nullopt;
        }
        const auto target = trusted(info, result.path) ? linkTarget(next, info) : std::nullopt;
        if (!target)
            return std::nullopt;
        result.throughLink = true;
        // An absolute target starts again at the root. A relative one resolves from the link's own
        // folder, which result.path still holds.
        if (target->starts_with('/'))
            result.path.assign(1, '/');
        // For /m/x where x points to ../y, the pieces ".." and "y" go first, giving /m, then /,
        // then /y.
        pushFront(parts, *target);
    }
    return result;
}
