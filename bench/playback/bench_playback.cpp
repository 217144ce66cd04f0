// CPU time and wake-ups of the program, measured from outside over the same stretch of wall time
// once each process has started, against gst-launch-1.0's playbin playing the same song, and with
// nothing playing beside an idle Audacious when it is installed. With XVFB_PID set, the program
// draws on that X server (DISPLAY) and the server's CPU time over the same stretch is counted in.
//   bench_playback SONG SECONDS ROUNDS    prints the figures and their ratios
//   bench_playback --play SONG            the program itself, playing SONG (run by the above)
//   bench_playback --play-quiet SONG      the same with the window's timer stopped: the cost of
//                                         the player alone
//   bench_playback --idle                 the program with its window shown and nothing playing

#include "app/App.h"
#include "app/TForm1.h"
#include "playback/GstPlayer.h"
#include "playback/PulseMixer.h"
#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
constexpr auto WarmUp = 2s;

class SilentBoxes : public MessageBoxes {
public:
    Answer show(Kind, const QString& text) override {
        std::fprintf(stderr, "box: %s\n", qPrintable(text));
        return Answer::Ok;
    }
};

int run(int argc, char* argv[], const char* song, bool quiet = false) {
    GstPlayer::readTagsAsWindows1250();
    QApplication application(argc, argv);
    SilentBoxes boxes;
    GstPlayer player;
    PulseMixer mixer;
    Platform platform;
    platform.boxes = &boxes;
    platform.player = &player;
    platform.mixer = &mixer;
    App app(platform);
    app.mainWindow().show();
    if (song) {
        app.currentSong().setPath(song);
        app.mainWindow().findChild<QPushButton*>(QStringLiteral("PlayBtn"))->click();
    }
    if (quiet)
        app.mainWindow().findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    return QApplication::exec();
}

struct Usage {
    double cpu = 0;     // user + system seconds, all threads
    long wakeUps = 0;   // context switches, all threads
    double xServer = 0; // CPU seconds of the X server meanwhile
};

Usage operator-(const Usage& a, const Usage& b) {
    return {a.cpu - b.cpu, a.wakeUps - b.wakeUps, a.xServer - b.xServer};
}

// The clock ticks of /proc/PID/stat are 10 ms, a tenth of what gst-launch-1.0 takes in 10 s; the
// scheduler's own count is in nanoseconds.
double cpuSeconds(pid_t pid) {
    double total = 0;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double nanoseconds = 0;
        if (schedstat >> nanoseconds)
            total += nanoseconds / 1e9;
    }
    return total;
}

long contextSwitches(pid_t pid) {
    long total = 0;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.find("ctxt_switches:") != std::string::npos)
                total += std::stol(line.substr(line.find(':') + 1));
    }
    return total;
}

Usage usage(pid_t pid, pid_t xServer) {
    return {cpuSeconds(pid), contextSwitches(pid), xServer > 0 ? cpuSeconds(xServer) : 0};
}

Usage measure(std::vector<std::string> command, std::chrono::seconds window, pid_t xServer) {
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> args;
        for (std::string& arg : command)
            args.push_back(arg.data());
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    std::this_thread::sleep_for(WarmUp);
    const Usage before = usage(child, xServer);
    std::this_thread::sleep_for(window);
    const Usage after = usage(child, xServer);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return after - before;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Series {
    std::vector<double> cpu;
    std::vector<double> wakeUpsPerSecond;

    void add(const Usage& used, std::chrono::seconds window) {
        cpu.push_back(used.cpu + used.xServer);
        wakeUpsPerSecond.push_back(double(used.wakeUps) / double(window.count()));
    }
};

bool installed(const char* program) {
    const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

void report(const char* name, const Series& series, const Series* yardstick) {
    std::printf("%-34s CPU %.3f s, %.1f wake-ups/s", name, median(series.cpu),
                median(series.wakeUpsPerSecond));
    if (yardstick)
        std::printf(", %.2fx", median(series.cpu) / median(yardstick->cpu));
    std::printf("\n");
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc == 3 && (mode == "--play" || mode == "--play-quiet"))
        return run(argc, argv, argv[2], mode == "--play-quiet");
    if (argc == 2 && mode == "--idle")
        return run(argc, argv, nullptr);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SONG SECONDS ROUNDS\n", argv[0]);
        return 2;
    }
    const std::string song = argv[1];
    const std::chrono::seconds window(std::stoi(argv[2]));
    const int rounds = std::stoi(argv[3]);
    const char* xvfb = std::getenv("XVFB_PID");
    const pid_t xServer = xvfb ? pid_t(std::stol(xvfb)) : 0;
    const bool audacious = xServer > 0 && installed("audacious");
    Series playing, quiet, gst, idle, peer;
    for (int round = 1; round <= rounds; ++round) {
        playing.add(measure({argv[0], "--play", song}, window, xServer), window);
        quiet.add(measure({argv[0], "--play-quiet", song}, window, xServer), window);
        gst.add(measure({"gst-launch-1.0", "-q", "playbin", "uri=file://" + song}, window, 0),
                window);
        idle.add(measure({argv[0], "--idle"}, window, xServer), window);
        if (audacious)
            peer.add(measure({"audacious"}, window, xServer), window);
        std::fprintf(stderr, "round %d of %d done\n", round, rounds);
    }
    std::printf("Medians of %d interleaved rounds, %lld s each%s:\n", rounds,
                static_cast<long long>(window.count()),
                xServer > 0 ? ", X server's CPU counted in" : ", offscreen");
    report("gst-launch-1.0 playbin, playing", gst, nullptr);
    report("zenerosta, playing", playing, &gst);
    report("zenerosta, playing, timer stopped", quiet, &gst);
    report("zenerosta, nothing playing", idle, nullptr);
    if (audacious)
        report("audacious, nothing playing", peer, nullptr);
    std::printf("playback CPU ratio to gst-launch-1.0: %.2f (target <= 1.5)\n",
                median(playing.cpu) / median(gst.cpu));
    return 0;
}
