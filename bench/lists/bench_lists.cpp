// Speed of the song lists against the least work each job needs, in one run: a folder load
// (walk, tags, lines, into the shown list, unsorted and sorted; from a cold cache when run as
// root), the list files, and the size total of a selection. Usage: bench_lists [library folder];
// the library is made there once.
#include "Library.h"
#include "lists/FolderLoad.h"
#include "lists/ListFile.h"
#include "lists/ListLine.h"
#include "lists/SelectionBytes.h"
#include "lists/SongListBox.h"

#include <QApplication>
#include <QEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Lines = std::vector<std::string>;

// Wall time of job in milliseconds on the steady clock.
double milliseconds(const std::function<void()>& job) {
    const auto start = std::chrono::steady_clock::now();
    job();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The yardstick runs as its own plain program and reports its own time.
double yardstick(const std::string& folder) {
    // Forks. The child points its stdout at the pipe and execs the YARDSTICK program on folder.
    // The parent takes the leading number of at most 127 bytes from one read; that number is the
    // yardstick's own elapsed milliseconds.
    int channel[2];
    if (pipe(channel) != 0)
        throw std::runtime_error("no pipe");
    const pid_t child = fork();
    if (child == 0) {
        dup2(channel[1], STDOUT_FILENO);
        close(channel[0]);
        execl(YARDSTICK, YARDSTICK, folder.c_str(), static_cast<char*>(nullptr));
        // If exec fails the child exits with no output, so the parent's read returns 0 and throws.
        _exit(127);
    }
    // The parent must close its write end, or read would never see end of file from a child that
    // writes nothing.
    close(channel[1]);
    char output[128] = {};
    const ssize_t got = read(channel[0], output, sizeof output - 1);
    close(channel[0]);
    waitpid(child, nullptr, 0);
    if (got <= 0)
        throw std::runtime_error("the yardstick did not run");
    return std::strtod(output, nullptr);
}

Lines loadLines(const std::string& folder) {
    return *FolderLoad(folder, "*.Mp3").run();
}

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    // Counts Paint events for the watched object and passes each one on to the base filter, so
    // painting is not blocked.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// Runs the event loop until the list has painted itself.
void untilPainted(const PaintCounter& counter) {
    const int before = counter.paints;
    // Each round processes events for up to 10 ms, until the count moves past its value at entry;
    // after 1000 rounds without a paint it throws.
    for (int round = 0; counter.paints == before; ++round) {
        if (round > 1000)
            throw std::runtime_error("the list did not paint");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

struct Best {
    // Starts very high, so the first add always replaces it and value keeps the minimum.
    double value = 1e300;
    void add(double v) { value = std::min(value, v); }
};

struct Median {
    std::vector<double> values;
    void add(double v) { values.push_back(v); }
    // Sorts in place and returns the upper middle value of an even count.
    double value() {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }
};

// Empties the page cache, so that every folder and file costs a trip to the disk.
bool dropCaches() {
    ::sync();
    // sync runs first so dirty pages are written out and can be dropped too; a failed write, for
    // example without root, shows up in control.fail().
    std::ofstream control("/proc/sys/vm/drop_caches");
    control << "3\n";
    control.close();
    return !control.fail();
}

void row(const char* job, double real, double reference, const char* target) {
    // The ratio is real / reference, so 1.10x means 10% slower than the reference.
    std::printf("| %s | %.0f | %.0f | %.2fx | %s |\n", job, real, reference, real / reference,
                target);
}

void folderLoads(const std::string& folder, int count, int rounds, SongListBox& box,
                 const PaintCounter& counter) {
    // The clear and the sort setting get their own paint before the clock starts. The timed part
    // then covers only the load, the adding, selecting the first line and the paint that shows it.
    const auto intoList = [&](bool sorted) {
        box.lines().clear();
        box.setSorted(sorted);
        untilPainted(counter);
        return milliseconds([&] {
            box.lines().addAll(loadLines(folder));
            box.setItemIndex(0);
            untilPainted(counter);
        });
    };
    Best stick, lines, unsorted, sorted;
    // Untimed runs of both loads put the library into the page cache before the rounds start.
    yardstick(folder);
    loadLines(folder);
    for (int round = 0; round < rounds; ++round) {
        stick.add(yardstick(folder));
        Lines made;
        // made is declared outside the timed lambda, so freeing the loaded lines is not timed.
        lines.add(milliseconds([&] { made = loadLines(folder); }));
        unsorted.add(intoList(false));
        sorted.add(intoList(true));
    }
    // After the last sorted load the box must hold every file, which shows that a full load was
    // measured.
    if (box.count() != count)
        throw std::runtime_error("the load found " + std::to_string(box.count()) + " files");
    std::printf("\nFolder load of %d files (milliseconds, best of %d):\n\n", count, rounds);
    std::printf("| job | real | yardstick | ratio | target |\n|---|---|---|---|---|\n");
    row("walk + tags + lines", lines.value, stick.value, "1.1x");
    row("into the shown list, unsorted", unsorted.value, stick.value, "1.25x");
    row("into the shown list, sorted", sorted.value, stick.value, "1.5x");
}

// The same load from a cold cache, in turns with the single-threaded yardstick.
void coldLoads(const std::string& folder, int count, int rounds) {
    std::printf("\nFolder load of %d files, cold cache (milliseconds, median of %d):\n\n", count,
                rounds);
    // Leaves before Median::value, which reads a middle element and so needs at least one value.
    if (rounds < 1) {
        std::printf("(skipped: no rounds asked for)\n");
        return;
    }
    // The first drop doubles as the root check, so no round runs when it fails.
    if (!dropCaches()) {
        std::printf("(skipped: emptying the page cache needs root)\n");
        return;
    }
    Median stick, lines;
    for (int round = 0; round < rounds; ++round) {
        // The cache is emptied before each of the two loads, so neither profits from what the
        // other read.
        dropCaches();
        stick.add(yardstick(folder));
        dropCaches();
        lines.add(milliseconds([&] { loadLines(folder); }));
    }
    std::printf("| job | real | yardstick | ratio | target |\n|---|---|---|---|---|\n");
    row("walk + tags + lines", lines.value(), stick.value(), "0.5x");
}

void listFiles(const Lines& lines, const std::string& folder, int rounds) {
    const std::string ours = folder + "/TLista.Zrl";
    const std::string plain = folder + "/plain.Zrl";
    const auto plainSave = [&] {
        std::ofstream out(plain, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines)
            out << line << "\r\n";
    };
    const auto plainLoad = [&] {
        std::ifstream in(plain, std::ios::binary);
        Lines read;
        for (std::string line; std::getline(in, line);) {
            // Removes the '\r' of each CRLF line ending, so the lines compare equal to those that
            // were saved.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            read.push_back(std::move(line));
        }
        return read;
    };
    Best save, streamSave, load, streamLoad;
    // Runs rounds + 1 times: round 0 checks the files and warms the cache but is left out of the
    // best times.
    for (int round = 0; round <= rounds; ++round) {
        const double s = milliseconds([&] { WriteListFile(ours, lines); });
        const double p = milliseconds(plainSave);
        Lines a, b;
        const double l = milliseconds([&] { a = std::move(ReadListFile(ours)->lines); });
        const double q = milliseconds([&] { b = plainLoad(); });
        // Both readers must return exactly the saved lines in every round, the warm-up included,
        // or the run throws.
        if (a != lines || b != lines)
            throw std::runtime_error("a list file did not read back");
        if (round == 0)
            continue; // warming the cache
        save.add(s);
        streamSave.add(p);
        load.add(l);
        streamLoad.add(q);
    }
    std::printf("\nList file of %zu lines (milliseconds, best of %d):\n\n", lines.size(), rounds);
    std::printf("| job | real | plain stream | ratio | target |\n|---|---|---|---|---|\n");
    row("save", save.value, streamSave.value, "2x");
    row("load", load.value, streamLoad.value, "2x");
    std::remove(ours.c_str());
    std::remove(plain.c_str());
}

void sizeTotal(const Lines& lines, int rounds) {
    // The size text's own count: open each file read-only, take its size, close it.
    const auto openSum = [&] { return SelectionBytes(lines); };
    // Adds st_size for the path LinePath gives for each line, and skips paths that stat cannot
    // find.
    const auto statSum = [&] {
        std::int64_t total = 0;
        struct stat info {};
        for (const std::string& line : lines)
            if (::stat(LinePath(line).c_str(), &info) == 0)
                total += info.st_size;
        return total;
    };
    Best opened, statted;
    // One untimed run warms the cache for both sums.
    openSum();
    for (int round = 0; round < rounds; ++round) {
        opened.add(milliseconds(openSum));
        statted.add(milliseconds(statSum));
    }
    std::printf("\nSize total of a %zu-line selection (milliseconds, best of %d):\n\n",
                lines.size(), rounds);
    std::printf(
        "| job | open, size, close | stat alone | ratio | target |\n|---|---|---|---|---|\n");
    row("size total", opened.value, statted.value, "none");
}

} // namespace

int main(int argc, char** argv) {
    // Runs without a display by default; a platform set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string root = argc > 1 ? argv[1] : "/tmp/zenerosta-bench-lists";
    const int rounds = qEnvironmentVariableIsSet("BENCH_ROUNDS")
                           ? qEnvironmentVariableIntValue("BENCH_ROUNDS")
                           : 5;
    const std::string small = root + "/lib-10000";
    const std::string large = root + "/lib-100000";
    MakeLibrary(small, 10000);
    MakeLibrary(large, 100000);

    SongListBox box(nullptr);
    box.resize(760, 400);
    PaintCounter counter;
    // The filter sits on the viewport because the list's rows are painted there.
    box.viewport()->installEventFilter(&counter);
    box.show();
    // Waits for the first paint so the window's first showing is not counted in any load.
    untilPainted(counter);

    std::printf("Song lists, warm cache\n");
    folderLoads(small, 10000, rounds, box, counter);
    folderLoads(large, 100000, rounds, box, counter);
    // Empties the shown list before the cold loads, which do not use it.
    box.lines().clear();
    const int coldRounds = qEnvironmentVariableIsSet("BENCH_COLD_ROUNDS")
                               ? qEnvironmentVariableIntValue("BENCH_COLD_ROUNDS")
                               : 3;
    coldLoads(large, 100000, coldRounds);
    // The list files use the 100000 lines of the large library; the size total uses the 10000
    // lines of the small one.
    listFiles(loadLines(large), root, rounds);
    sizeTotal(loadLines(small), rounds);
    return 0;
}
