/*
 * Makes real audio files for tests by running external tools. Each tone is encoded once per
 * process into a shared scratch folder, kept in a function-local static, and copied under the name
 * asked for. For a tagged MP3, the cached tone first passes through id3v2 in that scratch folder.
 * Any tool that exits non-zero throws std::runtime_error.
 */
#include "support/AudioFiles.h"

#include "support/TempDir.h"

#include <QProcess>
#include <QStringList>
#include <stdexcept>

namespace {

const TempDir& workshop() {
    // Lives for the whole test program, so the encoder outputs stay in place and each tone is
    // encoded only once.
    static const TempDir dir;
    return dir;
}

void run(const QString& program, const QStringList& arguments) {
    // QProcess::execute also returns non-zero when the program cannot start or crashes, so a
    // missing tool throws as well.
    if (QProcess::execute(program, arguments) != 0)
        throw std::runtime_error("cannot run " + program.toStdString());
}

// Runs an encoder that writes file into the workshop and returns the file's bytes.
std::string encode(const QString& program, const QStringList& arguments, const char* file) {
    run(program, arguments);
    return TempDir::read(workshop().file(file));
}

const std::string& toneMp3() {
    // Runs ffmpeg on a 0.05 s sine at 440 Hz at 32 kbit/s. The -id3v2_version 0 option keeps the
    // tone free of an ID3v2 tag, and -y lets it overwrite.
    static const std::string bytes =
        encode(QStringLiteral("ffmpeg"),
               {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                QStringLiteral("sine=frequency=440:duration=0.05"), QStringLiteral("-c:a"),
                QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("32k"),
                QStringLiteral("-id3v2_version"), QStringLiteral("0"),
                QString::fromStdString(workshop().file("tone.mp3"))},
               "tone.mp3");
    return bytes;
}

const std::string& toneWav() {
    static const std::string bytes =
        encode(QStringLiteral("sox"),
               {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("8000"),
                QStringLiteral("-c"), QStringLiteral("1"),
                QString::fromStdString(workshop().file("tone.wav")), QStringLiteral("synth"),
                QStringLiteral("0.05"), QStringLiteral("sine"), QStringLiteral("440")},
               "tone.wav");
    return bytes;
}

} // namespace

namespace AudioFiles {

std::string mp3(const TempDir& dir, std::string_view name, const std::string& artist,
                const std::string& title) {
    if (artist.empty() && title.empty())
        return dir.write(name, toneMp3());
    // Tagged under a plain name, since a program's arguments must be valid text.
    const std::string tagged = workshop().write("tagged.mp3", toneMp3());
    // The scratch file is freshly rewritten from the untagged tone on every call, so no tag from
    // an earlier call carries over.
    run(QStringLiteral("id3v2"),
        {QStringLiteral("--id3v1-only"), QStringLiteral("-a"), QString::fromStdString(artist),
         QStringLiteral("-t"), QString::fromStdString(title), QString::fromStdString(tagged)});
    return dir.write(name, TempDir::read(tagged));
}

std::string wav(const TempDir& dir, std::string_view name) {
    return dir.write(name, toneWav());
}

} // namespace AudioFiles
