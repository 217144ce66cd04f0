// CPU time of the program while it plays a song, against gst-launch-1.0's playbin playing the same
// song, both measured from outside over the same stretch of wall time once they have started.
//   bench_playback SONG SECONDS ROUNDS    prints the CPU times and their ratios
//   bench_playback --play SONG            the program itself, playing SONG (run by the above)
//   bench_playback --play-quiet SONG      the same with the main window's timers stopped, which
//                                         leaves the cost of the player alone

#include "app/App.h"
#include "app/TForm1.h"
#include "playback/GstPlayer.h"
#include "playback/PulseMixer.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PathLabel.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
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

int play(int argc, char* argv[], const char* song, bool quiet) {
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
    app.currentSong().setPath(song);
    app.mainWindow().findChild<QPushButton*>(QStringLiteral("PlayBtn"))->click();
    if (quiet) {
        app.mainWindow().findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
        app.mainWindow().findChild<QTimer*>(QStringLiteral("Timer2"))->stop();
    }
    return QApplication::exec();
}

// User and system CPU seconds of a process, all its threads.
double cpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 14; ++i)
        fields >> field;
    long user = 0;
    long system = 0;
    fields >> user >> system;
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

double measure(std::vector<std::string> command, std::chrono::seconds window) {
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
    const double before = cpuSeconds(child);
    std::this_thread::sleep_for(window);
    const double after = cpuSeconds(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return after - before;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc == 3 && (mode == "--play" || mode == "--play-quiet"))
        return play(argc, argv, argv[2], mode == "--play-quiet");
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SONG SECONDS ROUNDS\n", argv[0]);
        return 2;
    }
    const std::string song = argv[1];
    const std::chrono::seconds window(std::stoi(argv[2]));
    const int rounds = std::stoi(argv[3]);
    std::vector<double> ratios;
    std::vector<double> quietRatios;
    for (int round = 1; round <= rounds; ++round) {
        const double program = measure({argv[0], "--play", song}, window);
        const double quiet = measure({argv[0], "--play-quiet", song}, window);
        const double gst =
            measure({"gst-launch-1.0", "-q", "playbin", "uri=file://" + song}, window);
        ratios.push_back(program / gst);
        quietRatios.push_back(quiet / gst);
        std::printf("round %d, CPU seconds over %lld s: zenerosta %.2f, without its timers %.2f, "
                    "gst-launch-1.0 playbin %.2f\n",
                    round, static_cast<long long>(window.count()), program, quiet, gst);
    }
    std::printf("playback CPU ratio to gst-launch-1.0 (median of %d): %.2f (target <= 1.3); "
                "with the window's timers stopped: %.2f\n",
                rounds, median(ratios), median(quietRatios));
    return 0;
}
