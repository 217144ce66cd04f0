#include "lists/FolderScan.h"

#include <dirent.h>
#include <fcntl.h>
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

class Scan {
public:
    Scan(std::vector<std::string>& list, std::string_view mask) : list_(list), mask_(mask) {}

    // folder ends with "/".
    void run(const std::string& folder) {
        std::vector<std::string> subfolders;
        if (!list(folder, subfolders))
            return;
        for (const std::string& subfolder : subfolders)
            run(subfolder + '/');
    }

private:
    // One pass gives the files and the subfolders each in listing order. The folder is closed
    // before its subfolders are walked, so deep trees need no more than one descriptor.
    bool list(const std::string& folder, std::vector<std::string>& subfolders) {
        DIR* dir = ::opendir(folder.c_str());
        if (!dir)
            return false;
        const int fd = ::dirfd(dir);
        struct stat info {};
        // Links to folders are followed; entering each real folder once ends link loops.
        const bool fresh =
            ::fstat(fd, &info) == 0 && seen_.emplace(info.st_dev, info.st_ino).second;
        while (fresh) {
            const dirent* entry = ::readdir(dir);
            if (!entry)
                break;
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            // Only the name decides; a name that cannot match needs no stat unless it may be a
            // folder to enter.
            const bool candidate = matches(name, mask_);
            if (!candidate && name.front() == '.')
                continue;
            const Kind kind = kindOf(fd, *entry);
            if (kind == Kind::File && candidate)
                list_.push_back(folder + entry->d_name);
            else if (kind == Kind::Folder && name.front() != '.')
                subfolders.push_back(folder + entry->d_name);
        }
        ::closedir(dir);
        return fresh;
    }

    std::vector<std::string>& list_;
    std::string_view mask_;
    std::set<std::pair<dev_t, ino_t>> seen_;
};

} // namespace

void ScanFolder(std::vector<std::string>& list, const std::string& folder, std::string_view mask) {
    if (folder.empty())
        return;
    Scan(list, mask).run(folder.back() == '/' ? folder : folder + '/');
}
