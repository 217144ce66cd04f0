#pragma once

#include "support/TempDir.h"

#include <QProcess>
#include <QStringList>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Real audio and tag bytes for the file-window tests.
namespace TestFiles {

// Runs a tool to its end; true when it exited with 0. Its standard output goes to *output.
inline bool run(const QString& program, const QStringList& arguments,
                QByteArray* output = nullptr) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return false;
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitCode() == 0;
}

// Silence encoded by ffmpeg, without tags: MP3 at 128 kbit/s or 16-bit WAV, 44,100 Hz.
// Returns the full path, or empty when ffmpeg failed.
inline std::string audio(const TempDir& dir, const std::string& name, int seconds, int channels) {
    const std::string path = dir.file(name);
    const bool wav = name.ends_with(".wav") || name.ends_with(".WAV");
    QStringList arguments = {
        QStringLiteral("-nostdin"),
        QStringLiteral("-loglevel"),
        QStringLiteral("error"),
        QStringLiteral("-y"),
        QStringLiteral("-f"),
        QStringLiteral("lavfi"),
        QStringLiteral("-i"),
        QStringLiteral("anullsrc=r=44100:cl=%1")
            .arg(channels == 1 ? QStringLiteral("mono") : QStringLiteral("stereo")),
        QStringLiteral("-t"),
        QString::number(seconds),
        QStringLiteral("-map_metadata"),
        QStringLiteral("-1")};
    if (wav)
        arguments << QStringLiteral("-c:a") << QStringLiteral("pcm_s16le") << QStringLiteral("-f")
                  << QStringLiteral("wav");
    else
        arguments << QStringLiteral("-c:a") << QStringLiteral("libmp3lame")
                  << QStringLiteral("-b:a") << QStringLiteral("128k")
                  << QStringLiteral("-id3v2_version") << QStringLiteral("0")
                  << QStringLiteral("-write_id3v1") << QStringLiteral("0") << QStringLiteral("-f")
                  << QStringLiteral("mp3");
    arguments << QString::fromStdString(path);
    return run(QStringLiteral("ffmpeg"), arguments) ? path : std::string();
}

inline std::string field(std::string text, std::size_t size) {
    text.resize(size, '\0');
    return text;
}

// A 128-byte ID3v1.1 record; track 0 gives the ID3v1.0 layout.
inline std::string id3v1(const std::string& title, const std::string& artist,
                         const std::string& album, const std::string& year,
                         const std::string& comment, std::uint8_t track, std::uint8_t genre) {
    std::string record = "TAG" + field(title, 30) + field(artist, 30) + field(album, 30) +
                         field(year, 4) + field(comment, 30) + static_cast<char>(genre);
    if (track > 0) {
        record[125] = '\0';
        record[126] = static_cast<char>(track);
    }
    return record;
}

// An ID3v2.3 tag whose frames hold the text encoding byte 0 and the given bytes.
inline std::string id3v23(const std::vector<std::pair<std::string, std::string>>& frames) {
    const auto bigEndian = [](std::size_t n, int shift) {
        std::string bytes;
        for (int i = 3; i >= 0; --i)
            bytes += static_cast<char>((n >> (i * shift)) & ((1u << shift) - 1));
        return bytes;
    };
    std::string body;
    for (const auto& [id, text] : frames)
        body += id + bigEndian(text.size() + 1, 8) + std::string(3, '\0') + text;
    return std::string("ID3\x03\x00\x00", 6) + bigEndian(body.size(), 7) + body;
}

} // namespace TestFiles
