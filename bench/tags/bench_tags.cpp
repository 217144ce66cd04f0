// Times saving and removing an ID3v2 tag against copying the same file with cp.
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
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void makeAudio(const fs::path& file, std::size_t megabytes) {
    std::mt19937 random(42);
    std::vector<char> block(1 << 20);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (std::size_t i = 0; i < megabytes; ++i) {
        std::generate(block.begin(), block.end(), [&] { return char(random()); });
        out.write(block.data(), std::streamsize(block.size()));
    }
}

// The median of a few runs of work, in milliseconds; prepare runs untimed before each.
double medianMs(
    int runs, const std::function<void()>& work, const std::function<void()>& prepare = [] {}) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "bench_tags: %s failed\n", what);
        std::exit(1);
    }
}

void measure(const fs::path& folder, std::size_t megabytes, int runs) {
    const fs::path file = folder / ("bench-" + std::to_string(megabytes) + "mb.mp3");
    const fs::path copy = folder / "bench-copy.mp3";
    makeAudio(file, megabytes);
    TID3v2 tag;
    tag.SetTitle("Title");
    tag.SetArtist("Artist");
    tag.SetComment("A comment");
    tag.SetTrack(7);

    const std::string cp = "cp '" + file.string() + "' '" + copy.string() + "'";
    const double copyMs = medianMs(runs, [&] { require(std::system(cp.c_str()) == 0, "cp"); });
    const double saveMs = medianMs(runs, [&] { require(tag.SaveTag(file), "SaveTag"); });
    const double removeMs = medianMs(
        runs, [&] { require(tag.RemoveTag(file), "RemoveTag"); },
        [&] { require(tag.SaveTag(file), "SaveTag"); });
    std::printf("| %4zu MB | %8.1f | %8.1f | %5.2f | %8.1f | %5.2f |\n", megabytes, copyMs, saveMs,
                saveMs / copyMs, removeMs, removeMs / copyMs);
    fs::remove(file);
    fs::remove(copy);
}

} // namespace

int main(int argc, char** argv) {
    const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
    std::printf("| file    | cp (ms)  | SaveTag  | ratio | RemoveTag | ratio |\n");
    std::printf("|---------|----------|----------|-------|-----------|-------|\n");
    measure(folder, 10, 9);
    measure(folder, 200, 5);
    return 0;
}
