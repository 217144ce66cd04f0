#pragma once

#include <QProcess>
#include <QStringList>
#include <stdexcept>
#include <string>

// Real songs for the tests: a sine tone made by ffmpeg, seconds long, as WAV or MP3 by the name.
inline std::string makeSong(const std::string& path, double seconds, int hertz = 440) {
    QProcess ffmpeg;
    ffmpeg.start(
        QStringLiteral("ffmpeg"),
        {QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error"),
         QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("sine=frequency=%1:sample_rate=44100:duration=%2").arg(hertz).arg(seconds),
         QStringLiteral("-ac"), QStringLiteral("2"), QString::fromStdString(path)});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        throw std::runtime_error("ffmpeg could not make " + path + ": " +
                                 ffmpeg.readAllStandardError().toStdString());
    return path;
}
