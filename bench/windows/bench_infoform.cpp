// Showing the file information window for a 10 MB MP3 with both tags, on the real FFmpeg probe.
#include "app/PathLabel.h"
#include "support/AppFixture.h"
#include "windows/FfmpegAudioProbe.h"
#include "windows/TInfoForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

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
    return ffmpeg.waitForFinished(300000) && ffmpeg.exitCode() == 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    FfmpegAudioProbe probe;
    AppFixture f([&probe](Platform& platform) { platform.probe = &probe; });
    TempDir dir;
    const std::string path = dir.file("ten-megabytes.mp3");
    if (!makeMp3(path)) {
        std::fprintf(stderr, "ffmpeg could not make the test file\n");
        return 1;
    }
    f.form().ElerLabel->setPath(path);
    TInfoForm& window = *f.app->context().forms.InfoForm;

    constexpr int kShowings = 50;
    std::vector<double> ms;
    for (int i = 0; i < kShowings; ++i) {
        QElapsedTimer timer;
        timer.start();
        window.show();
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        window.close();
    }
    std::sort(ms.begin(), ms.end());
    std::printf("File information window, 10 MB MP3 (%s): median %.2f ms, slowest %.2f ms over %d "
                "showings\n",
                qPrintable(window.sLabel16->text()), ms[ms.size() / 2], ms.back(), kShowings);
    return 0;
}
