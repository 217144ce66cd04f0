// The least work a folder load needs, as the measure for the real one: walk the tree with
// readdir, open each MP3 file, read its last 128 bytes once, close it, and build its line.
// Prints the milliseconds, the number of lines and their bytes.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Case-insensitive ".mp3" suffix, so "a.MP3" matches; a name shorter than 4 characters never does.
bool isMp3(const char* name) {
    const std::size_t length = std::strlen(name);
    return length >= 4 && strcasecmp(name + length - 4, ".mp3") == 0;
}

// Ends at the first NUL within size, then drops trailing spaces.
std::string text(const char* field, std::size_t size) {
    std::size_t length = strnlen(field, size);
    while (length > 0 && field[length - 1] == ' ')
        --length;
    return std::string(field, length);
}

std::string line(const std::string& path, const char* name) {
    char tag[128];
    ssize_t got = -1;
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd >= 0) {
        // A file shorter than 128 bytes fails the seek, leaves got at -1 and is labelled by its
        // name.
        if (::lseek(fd, -128, SEEK_END) >= 0)
            got = ::read(fd, tag, sizeof tag);
        ::close(fd);
    }
    std::string label = name;
    // Artist and title sit at offsets 33 and 3 of the tag. The label is "artist: title", or the
    // title alone, or the file name when both are empty.
    if (got == 128 && std::memcmp(tag, "TAG", 3) == 0) {
        const std::string artist = text(tag + 33, 30);
        const std::string title = text(tag + 3, 30);
        if (!artist.empty())
            label = artist + ": " + title;
        else if (!title.empty())
            label = title;
    }
    // Pads or cuts the label to 150 characters, so the path always starts at column 150.
    label.resize(150, ' ');
    return label + path;
}

void walk(const std::string& folder, std::vector<std::string>& lines) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> subfolders;
    while (const dirent* entry = ::readdir(dir)) {
        // Skips ".", ".." and every hidden entry.
        if (entry->d_name[0] == '.')
            continue;
        // Relies on d_type; an entry reported as DT_UNKNOWN is neither walked nor listed.
        if (entry->d_type == DT_DIR)
            subfolders.push_back(folder + entry->d_name + '/');
        else if (entry->d_type == DT_REG && isMp3(entry->d_name))
            lines.push_back(line(folder + entry->d_name, entry->d_name));
    }
    ::closedir(dir);
    // Subfolders are walked after closedir, so only one directory is open at a time.
    for (const std::string& subfolder : subfolders)
        walk(subfolder, lines);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s folder\n", argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> lines;
    // The trailing slash lets entry names be appended directly.
    walk(std::string(argv[1]) + '/', lines);
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    std::size_t bytes = 0;
    for (const std::string& l : lines)
        bytes += l.size();
    // The first number is the elapsed milliseconds, which bench_lists reads back.
    std::printf("%.3f %zu %zu\n", elapsed.count(), lines.size(), bytes);
    return 0;
}
