// Showing the file information window for a 10 MB MP3 with both tags, on the real FFmpeg probe.
#include "support/AppFixture.h"
#include "widgets/PathLabel.h"
#include "windows/FfmpegAudioProbe.h"
#include "windows/TInfoForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Synthesizes a 262 s stereo 440 Hz sine wave and encodes it to MP3 with ID3v2.3 and ID3v1 tags.
// Returns true only if ffmpeg finishes and exits with code 0.
bool makeMp3(const std::string& path) {
    // 320 kbit/s for 262 s is 10.5 MB; the tags are written by ffmpeg's muxer.
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-nostdin"),
                                            QStringLiteral("-loglevel"),
                                            QStringLiteral("error"),
                                            QStringLiteral("-y"),
                                            QStringLiteral("-f"),
                                            QStringLiteral("lavfi"),
                                            QStringLiteral("-i"),
                                            QStringLiteral("sine=frequency=440:sample_rate=44100"),
                                            QStringLiteral("-ac"),
                                            QStringLiteral("2"),
                                            QStringLiteral("-t"),
                                            QStringLiteral("262"),
                                            QStringLiteral("-c:a"),
                                            QStringLiteral("libmp3lame"),
                                            QStringLiteral("-b:a"),
                                            QStringLiteral("320k"),
                                            QStringLiteral("-id3v2_version"),
                                            QStringLiteral("3"),
                                            QStringLiteral("-write_id3v1"),
                                            QStringLiteral("1"),
                                            QStringLiteral("-metadata"),
                                            QStringLiteral("title=Bench"),
                                            QStringLiteral("-metadata"),
                                            QStringLiteral("artist=Zenerosta"),
                                            QString::fromStdString(path)});
    // The timeout is in milliseconds, so five minutes. A failed start or a timeout also returns
    // false.
    return ffmpeg.waitForFinished(300000) && ffmpeg.exitCode() == 0;
}

// Drops the file's pages from the page cache, so that the next showing reads from the disk.
void evict(const std::string& path) {
    // Offset 0 with length 0 covers the whole file, so all of its clean cached pages are dropped.
    const int file = ::open(path.c_str(), O_RDONLY);
    ::posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED);
    ::close(file);
}

// Bytes this process has read through read() and its kind so far.
std::int64_t readSoFar() {
    // /proc/self/io holds "key: value" lines. Reading a token and then a number walks them in
    // pairs, and rchar counts bytes asked for through read calls, including reads served from the
    // cache.
    std::ifstream io("/proc/self/io");
    std::string key;
    std::int64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    // Reached when the file cannot be read or has no rchar line.
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    FfmpegAudioProbe probe;
    // The callback points the platform at the FFmpeg probe on this stack frame. The probe is
    // declared before f, so it outlives f.
    AppFixture f([&probe](Platform& platform) { platform.probe = &probe; });
    TempDir dir;
    const std::string path = dir.file("ten-megabytes.mp3");
    if (!makeMp3(path)) {
        std::fprintf(stderr, "ffmpeg could not make the test file\n");
        return 1;
    }
    // Not audio, but named as if: FFmpeg would look for sound in all of it.
    const std::string nothing = dir.write("nothing.mp3", "");
    // Extends the empty file to 1,200,000,000 bytes of zeros without writing them.
    std::filesystem::resize_file(nothing, 1200000000);
    TInfoForm& window = *f.app->forms().InfoForm;

    // With 50 showings, the median printed is ms[25], the upper middle value.
    constexpr int kShowings = 50;
    // Four cases in all: each file, first with a warm cache and then with an evicted one.
    for (const auto& [file, description] :
         {std::pair{path, "10 MB MP3"}, std::pair{nothing, "1.2 GB non-audio named .mp3"}})
        for (bool cold : {false, true}) {
            f.app->currentSong().setPath(file);
            std::vector<double> ms;
            std::int64_t bytesRead = 0;
            for (int i = 0; i < kShowings; ++i) {
                // Eviction happens before the timer starts, so only the showing is timed.
                if (cold)
                    evict(file);
                // Only the last showing's count survives the loop, and that count is printed as
                // the per-showing figure.
                const std::int64_t before = readSoFar();
                QElapsedTimer timer;
                timer.start();
                window.show();
                window.repaint(); // one paint of everything it shows
                // Nanoseconds to milliseconds: for example, 2,500,000 ns gives 2.5 ms.
                ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
                bytesRead = readSoFar() - before;
                // Closing hides the window, so every iteration times a fresh show.
                window.close();
            }
            // Sorting puts the median at size/2 and the slowest showing at the back.
            std::sort(ms.begin(), ms.end());
            std::printf("File information window, %s, %s page cache: median %.2f ms, slowest "
                        "%.2f ms over %d showings; %lld bytes read per showing (%s)\n",
                        description, cold ? "evicted from the" : "warm", ms[ms.size() / 2],
                        ms.back(), kShowings, static_cast<long long>(bytesRead),
                        qPrintable(window.sLabel19->text()));
        }
    return 0;
}
