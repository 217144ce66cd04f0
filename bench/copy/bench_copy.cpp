// Copies a 1 GB selection (10 files of 100 MB) with CopyFileTo and with cp, three rounds each,
// and prints the best time of each and their ratio. The files live in the folder
// zenerosta-bench-copy inside the folder given (default /tmp), which is removed at the end.
#include "copy/CopyFileTo.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int FileCount = 10;
constexpr std::size_t FileSize = 100u << 20;
constexpr int Rounds = 5;

std::vector<std::string> makeFiles(const fs::path& folder) {
    std::vector<std::string> paths;
    std::string block(1u << 20, '\0');
    for (int i = 0; i < FileCount; ++i) {
        const fs::path path = folder / ("song" + std::to_string(i) + ".mp3");
        std::ofstream out(path, std::ios::binary);
        for (std::size_t written = 0; written < FileSize; written += block.size()) {
            std::generate(block.begin(), block.end(), [n = written + i]() mutable {
                return static_cast<char>((n = n * 1103515245 + 12345) >> 16);
            });
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
        paths.push_back(path.string());
    }
    return paths;
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

struct Times {
    double returned = 1e9; // until the copy returns (the data may still be in the page cache)
    double synced = 1e9;   // until it is on the disk
};

// Copies all files into a fresh target folder; keeps the best times.
template <typename Copy> void timeOnce(const fs::path& target, Times& best, Copy copy) {
    fs::remove_all(target);
    fs::create_directory(target);
    std::system("sync");
    const auto start = Clock::now();
    copy();
    best.returned = std::min(best.returned, seconds(Clock::now() - start));
    std::system("sync");
    best.synced = std::min(best.synced, seconds(Clock::now() - start));
}

void print(const char* name, const Times& t) {
    const double mb = FileCount * static_cast<double>(FileSize >> 20);
    std::printf("copy: %-10s %.2f s (%.0f MB/s), with sync %.2f s (%.0f MB/s)\n", name, t.returned,
                mb / t.returned, t.synced, mb / t.synced);
}

} // namespace

int main(int argc, char* argv[]) {
    const fs::path root =
        fs::path(argc > 1 ? argv[1] : fs::temp_directory_path()) / "zenerosta-bench-copy";
    fs::remove_all(root);
    fs::create_directories(root / "from");
    const std::vector<std::string> files = makeFiles(root / "from");
    const fs::path target = root / "to";
    const std::string folder = target.string() + "/";

    Times ours;
    Times cp;
    bool allCopied = true;
    for (int round = 0; round < Rounds; ++round) {
        timeOnce(target, ours, [&] {
            for (const std::string& file : files)
                allCopied = CopyFileTo(file, folder) && allCopied;
        });
        timeOnce(target, cp, [&] {
            const std::string command = "cp " + (root / "from").string() + "/*.mp3 " + folder;
            allCopied = std::system(command.c_str()) == 0 && allCopied;
        });
    }
    fs::remove_all(root);

    std::printf("copy: %d files of %zu MB, best of %d rounds\n", FileCount, FileSize >> 20, Rounds);
    print("CopyFileTo", ours);
    print("cp", cp);
    std::printf("copy: ratio CopyFileTo / cp %.2f, with sync %.2f\n", ours.returned / cp.returned,
                ours.synced / cp.synced);
    return allCopied ? 0 : 1;
}
