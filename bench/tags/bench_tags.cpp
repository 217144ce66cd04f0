// Times saving and removing an ID3v2 tag against copying the same file with cp, round by round.
// Usage: bench_tags [folder]   (the files are made there; default: the temporary folder)

#include "tags/TID3v2.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr std::size_t CoverSize = 5u << 20;

void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "bench_tags: %s failed\n", what);
        std::exit(1);
    }
}

std::string randomBytes(std::size_t size, std::mt19937& random) {
    std::string bytes(size, '\0');
    std::generate(bytes.begin(), bytes.end(), [&] { return char(random()); });
    return bytes;
}

std::string bigEndian(std::uint32_t value, int bitsPerByte) {
    std::string out;
    for (int shift = 3 * bitsPerByte; shift >= 0; shift -= bitsPerByte)
        out += char((value >> shift) & ((1u << bitsPerByte) - 1));
    return out;
}

// An ID3v2.3 tag holding a front cover of random bytes, as taggers embed it.
std::string coverTag(std::mt19937& random) {
    const std::string data =
        std::string("\0image/jpeg\0\x03\0", 14) + randomBytes(CoverSize, random);
    const std::string frame =
        "APIC" + bigEndian(std::uint32_t(data.size()), 8) + std::string(2, '\0') + data;
    return "ID3" + std::string("\x03\0\0", 3) + bigEndian(std::uint32_t(frame.size()), 7) + frame;
}

// A file of the tag, then megabytes of pseudo-random audio bytes.
void makeFile(const fs::path& file, std::size_t megabytes, const std::string& tag) {
    std::mt19937 random(42);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(tag.data(), std::streamsize(tag.size()));
    for (std::size_t i = 0; i < megabytes; ++i) {
        const std::string block = randomBytes(1 << 20, random);
        out.write(block.data(), std::streamsize(block.size()));
    }
    require(bool(out.flush()), "writing the test file");
}

// cp started as a user starts it, with no shell in between whose start-up would add to its time.
void copyWithCp(const fs::path& from, const fs::path& to) {
    const std::string source = from.string();
    const std::string target = to.string();
    char* const argv[] = {const_cast<char*>("cp"), const_cast<char*>(source.c_str()),
                          const_cast<char*>(target.c_str()), nullptr};
    pid_t pid = 0;
    require(::posix_spawn(&pid, "/bin/cp", nullptr, nullptr, argv, environ) == 0, "starting cp");
    int status = 0;
    require(::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0,
            "cp");
}

// The time of work alone: what earlier steps left for the disk to write is written first.
double elapsedMs(const std::function<void()>& work) {
    ::sync();
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

constexpr int Rounds = 9;

// One table row. Each round runs cp, cp followed by sync, SaveTag and (unless the file carries a
// cover that removal would lose) RemoveTag once, so that all meet the machine in the same state.
// The save flushes its file to the disk before it renames it; cp does not, so "cp + sync" is
// shown beside it: the same copy until it is on the disk.
void measure(const fs::path& folder, const char* name, std::size_t megabytes, bool withCover) {
    const fs::path file = folder / "bench-tags.mp3";
    const fs::path copy = folder / "bench-tags-copy.mp3";
    std::mt19937 random(7);
    makeFile(file, megabytes, withCover ? coverTag(random) : std::string());
    TID3v2 tag;
    tag.SetTitle("Title");
    tag.SetArtist("Artist");
    tag.SetComment("A comment");
    tag.SetTrack(7);

    std::vector<double> copyMs, syncedMs, saveMs, removeMs;
    for (int round = 0; round < Rounds; ++round) {
        copyMs.push_back(elapsedMs([&] { copyWithCp(file, copy); }));
        syncedMs.push_back(elapsedMs([&] {
            copyWithCp(file, copy);
            ::sync();
        }));
        saveMs.push_back(elapsedMs([&] { require(tag.SaveTag(file), "SaveTag"); }));
        if (!withCover)
            removeMs.push_back(elapsedMs([&] { require(tag.RemoveTag(file), "RemoveTag"); }));
    }
    TID3v2 saved;
    require(!withCover || (saved.LoadTag(file) && saved.Size() > std::int32_t(CoverSize)),
            "keeping the cover");

    const double cp = median(copyMs);
    const double synced = median(syncedMs);
    const double save = median(saveMs);
    std::printf("| %-18s | %6.1f | %9.1f | %7.1f | %4.2fx | %9.2fx |", name, cp, synced, save,
                save / cp, save / synced);
    if (withCover)
        std::printf("         - |     - |");
    else
        std::printf(" %9.1f | %4.2fx |", median(removeMs), median(removeMs) / cp);
    std::printf(" 1.5x   |\n");
    fs::remove(file);
    fs::remove(copy);
}

} // namespace

int main(int argc, char** argv) {
    const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
    std::printf("ID3v2 tag rewrite against cp of the same file (milliseconds, median of %d "
                "rounds; ratios to cp):\n\n",
                Rounds);
    std::printf("| file               | cp     | cp + sync | SaveTag | ratio | to cp+sync | "
                "RemoveTag | ratio | target |\n");
    std::printf("|--------------------|--------|-----------|---------|-------|------------|"
                "-----------|-------|--------|\n");
    measure(folder, "10 MB", 10, false);
    measure(folder, "200 MB", 200, false);
    measure(folder, "200 MB, 5 MB cover", 200, true);
    return 0;
}
