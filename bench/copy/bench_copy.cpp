// Copies a 1 GB selection (10 files of 100 MB) with CopyFileTo, as the copy window runs it, and
// with cp of the same files started directly (no shell), in interleaved rounds (each first in
// every other round), and prints the median time of each until the copy returns and until it is
// on the disk, their ratios, and the range of the ratios of single rounds. The files live in the
// folder zenerosta-bench-copy inside the folder given (default /tmp), which is removed at the
// end. A second argument sets the number of rounds (default 7).
#include "copy/CopyFileTo.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int FileCount = 10;
constexpr std::size_t FileSize = 100u << 20;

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

// As the copy window copies: each file with a progress report the window reads.
bool copyWithCopyFileTo(const std::vector<std::string>& files, const std::string& folder) {
    std::atomic<std::int64_t> shown{0};
    bool all = true;
    for (const std::string& file : files)
        all = CopyFileTo(file, folder,
                         [&shown](std::int64_t copied) {
                             shown.store(copied, std::memory_order_relaxed);
                             return true;
                         }) == CopyResult::Copied &&
              all;
    return all;
}

// cp as a user starts it: all files in one command, with no shell whose start-up would count.
bool copyWithCp(const std::vector<std::string>& files, const std::string& folder) {
    std::vector<char*> argv{const_cast<char*>("cp")};
    for (const std::string& file : files)
        argv.push_back(const_cast<char*>(file.c_str()));
    argv.push_back(const_cast<char*>(folder.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, "/bin/cp", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Times {
    std::vector<double> returned; // until the copy returns (the data may be in the page cache)
    std::vector<double> synced;   // until it is on the disk
};

// One copy into a fresh target folder, after what earlier rounds left for the disk is written.
bool timeOnce(const fs::path& target, Times& times, const std::function<bool()>& copy) {
    fs::remove_all(target);
    fs::create_directory(target);
    ::sync();
    const auto start = Clock::now();
    const bool copied = copy();
    times.returned.push_back(seconds(Clock::now() - start));
    ::sync();
    times.synced.push_back(seconds(Clock::now() - start));
    return copied;
}

void print(const char* name, const Times& t) {
    const double mb = FileCount * static_cast<double>(FileSize >> 20);
    const double returned = median(t.returned);
    const double synced = median(t.synced);
    std::printf("copy: %-10s %.2f s (%.0f MB/s), with sync %.2f s (%.0f MB/s)\n", name, returned,
                mb / returned, synced, mb / synced);
}

void printRoundRatios(const char* name, const std::vector<double>& ours,
                      const std::vector<double>& cp) {
    std::vector<double> ratios;
    for (std::size_t round = 0; round < ours.size(); ++round)
        ratios.push_back(ours[round] / cp[round]);
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("copy: single rounds %s %.2f - %.2f\n", name, *low, *high);
}

} // namespace

int main(int argc, char* argv[]) {
    const fs::path root =
        fs::path(argc > 1 ? argv[1] : fs::temp_directory_path()) / "zenerosta-bench-copy";
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    fs::remove_all(root);
    fs::create_directories(root / "from");
    const std::vector<std::string> files = makeFiles(root / "from");
    const fs::path target = root / "to";
    const std::string folder = target.string() + "/";

    Times ours;
    Times cp;
    bool allCopied = true;
    const auto timeOurs = [&] {
        return timeOnce(target, ours, [&] { return copyWithCopyFileTo(files, folder); });
    };
    const auto timeCp = [&] {
        return timeOnce(target, cp, [&] { return copyWithCp(files, folder); });
    };
    // Each goes first in every other round, so that neither always meets what the other left.
    for (int round = 0; round < rounds; ++round) {
        const bool copied = round % 2 == 0 ? timeOurs() && timeCp() : timeCp() && timeOurs();
        allCopied = copied && allCopied;
    }
    fs::remove_all(root);

    std::printf("copy: %d files of %zu MB, median of %d interleaved rounds\n", FileCount,
                FileSize >> 20, rounds);
    print("CopyFileTo", ours);
    print("cp", cp);
    std::printf("copy: ratio CopyFileTo / cp %.2f, with sync %.2f\n",
                median(ours.returned) / median(cp.returned),
                median(ours.synced) / median(cp.synced));
    printRoundRatios("until return", ours.returned, cp.returned);
    printRoundRatios("with sync", ours.synced, cp.synced);
    return allCopied ? 0 : 1;
}
