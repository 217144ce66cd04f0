#include "lists/FolderScan.h"

#include "lists/PseudoFileSystems.h"

#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace {

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// "*" stands for any run of characters; letters match in either case.
bool matches(std::string_view name, std::string_view mask) {
    std::size_t n = 0;
    std::size_t m = 0;
    std::size_t starMask = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && lower(mask[m]) == lower(name[n])) {
            ++m;
            ++n;
        } else if (starMask != std::string_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

enum class Kind { File, Folder, Other };

// The entry's kind, links followed; the directory entry's own type spares a stat for most.
Kind kindOf(int folder, const dirent& entry) {
    if (entry.d_type == DT_REG)
        return Kind::File;
    if (entry.d_type == DT_DIR)
        return Kind::Folder;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return Kind::Other;
    struct stat info {};
    // A file that vanished since the listing, or a dangling link, is simply no entry.
    if (::fstatat(folder, entry.d_name, &info, 0) != 0)
        return Kind::Other;
    return S_ISREG(info.st_mode) ? Kind::File : S_ISDIR(info.st_mode) ? Kind::Folder : Kind::Other;
}

using Folder = std::unique_ptr<DIR, int (*)(DIR*)>;

class Scan {
public:
    Scan(std::string_view mask, const FolderFiles& take) : mask_(mask), take_(take) {}

    // folder ends with "/". False once the taker has ended the walk.
    bool run(const std::string& folder) {
        std::vector<std::string> files;
        std::vector<std::string> subfolders;
        list(folder, files, subfolders);
        if (!files.empty() && !take_(std::move(files)))
            return false;
        for (const std::string& subfolder : subfolders)
            if (!run(subfolder + '/'))
                return false;
        return true;
    }

    std::size_t leftOut() const { return leftOut_; }

private:
    // One pass gives the files and the subfolders each in listing order. The folder is closed
    // before its subfolders are walked, so deep trees need no more than one descriptor.
    void list(const std::string& folder, std::vector<std::string>& files,
              std::vector<std::string>& subfolders) {
        const Folder dir(::opendir(folder.c_str()), ::closedir);
        if (!dir || !enter(::dirfd(dir.get())))
            return;
        while (const dirent* entry = ::readdir(dir.get())) {
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            // Only the name decides; a name that cannot match needs no stat unless it may be a
            // folder to enter.
            const bool candidate = matches(name, mask_);
            if (!candidate && name.front() == '.')
                continue;
            const Kind kind = kindOf(::dirfd(dir.get()), *entry);
            if (kind == Kind::File && candidate)
                take(folder + entry->d_name, files);
            else if (kind == Kind::Folder && name.front() != '.')
                subfolders.push_back(folder + entry->d_name);
        }
    }

    // Links to folders are followed; entering each real folder once ends link loops.
    bool enter(int folder) {
        struct stat info {};
        return ::fstat(folder, &info) == 0 && !pseudo_.contains(info.st_dev) &&
               seen_.emplace(info.st_dev, info.st_ino).second;
    }

    void take(std::string path, std::vector<std::string>& files) {
        if (hasLineBreak(path))
            ++leftOut_;
        else
            files.push_back(std::move(path));
    }

    std::string_view mask_;
    const FolderFiles& take_;
    const PseudoFileSystems pseudo_;
    std::set<std::pair<dev_t, ino_t>> seen_;
    std::size_t leftOut_ = 0;
};

// A folder picked through a pseudo file system's link (/proc/<pid>/cwd) is walked under its
// real path, which does not break when that process ends.
std::string startOf(const std::string& folder) {
    const PseudoFileSystems pseudo;
    struct stat info {};
    for (std::size_t end = folder.find('/', 1); end != std::string::npos;
         end = folder.find('/', end + 1)) {
        if (::stat(folder.substr(0, end).c_str(), &info) == 0 && pseudo.contains(info.st_dev)) {
            char real[PATH_MAX];
            if (!::realpath(folder.c_str(), real))
                return folder;
            const std::string path = real;
            return path.back() == '/' ? path : path + '/';
        }
    }
    return folder;
}

} // namespace

std::size_t WalkFolder(const std::string& folder, std::string_view mask, const FolderFiles& take) {
    if (folder.empty())
        return 0;
    Scan scan(mask, take);
    scan.run(startOf(folder.back() == '/' ? folder : folder + '/'));
    return scan.leftOut();
}

std::size_t ScanFolder(std::vector<std::string>& list, const std::string& folder,
                       std::string_view mask) {
    return WalkFolder(folder, mask, [&list](std::vector<std::string>&& files) {
        list.insert(list.end(), std::make_move_iterator(files.begin()),
                    std::make_move_iterator(files.end()));
        return true;
    });
}
