/*
 * Builds a synthetic music library on disk. MakeLibrary turns each file index into an artist,
 * album and track, creates the album folder and its cover file on the album's first track, and
 * writes each song as two copies of one frame, followed on most files by a 128-byte tag. The
 * helpers above it build the frame, fixed-width tag fields and numbered names. A ".complete"
 * marker is written last, so a finished library is reused and an unfinished one is removed and
 * built again.
 */
#include "Library.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each artist has 10 albums of 10 tracks, so 100 consecutive file indices share one artist.
constexpr int albumsPerArtist = 10;
constexpr int tracksPerAlbum = 10;

// MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, no padding: 417 bytes per frame.
std::string frames() {
    // The frame is 417 zero bytes with a 4-byte header laid over its start, so each song's audio
    // is 834 bytes.
    std::string frame(417, '\0');
    frame.replace(0, 4, "\xFF\xFB\x90\x64");
    return frame + frame;
}

// Cuts text to size or pads it with NUL bytes, so every tag field has its exact width.
std::string field(std::string_view text, std::size_t size) {
    std::string bytes(text.substr(0, size));
    bytes.resize(size, '\0');
    return bytes;
}

std::string id3v1(std::string_view title, std::string_view artist, int track) {
    // The parts add up to 3 + 30 + 30 + 30 + 4 + 28 + 1 + 1 + 1 = 128 bytes, with the track number
    // in the next-to-last byte after a zero byte.
    return "TAG" + field(title, 30) + field(artist, 30) + field("Synthetic Album", 30) +
           field("2001", 4) + field("benchmark", 28) + '\0' + static_cast<char>(track) +
           static_cast<char>(17);
}

void writeFile(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // A failed open or a short write throws, which stops the whole build before the marker is
    // written.
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("cannot write " + path);
    ::close(fd);
}

std::string numbered(const char* format, int number) {
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

} // namespace

void MakeLibrary(const std::string& folder, int count) {
    const fs::path marker = fs::path(folder) / ".complete";
    if (fs::exists(marker))
        return;
    std::fprintf(stderr, "making a library of %d files in %s\n", count, folder.c_str());
    fs::remove_all(folder);
    const std::string audio = frames();
    for (int file = 0; file < count; ++file) {
        // For file 1234: artist 12, album 123 % 10 = 3 (folder "Album 04"), track 5; 12 % 5 is not
        // 0, so the plain artist name is used.
        const int artist = file / (albumsPerArtist * tracksPerAlbum);
        const int album = file / tracksPerAlbum % albumsPerArtist;
        const int track = file % tracksPerAlbum + 1;
        const bool hungarian = artist % 5 == 0;
        const std::string albumFolder =
            folder + "/" + numbered(hungarian ? "Előadó %04d" : "Artist %04d", artist) + "/" +
            numbered("Album %02d", album + 1);
        if (track == 1) {
            fs::create_directories(albumFolder);
            writeFile(albumFolder + "/cover.jpg", "\xFF\xD8\xFF\xE0");
        }
        const std::string title = numbered("Song Title %02d", track);
        std::string bytes = audio;
        // Files whose index ends in 4 or 9 get no tag.
        if (file % 5 != 4)
            bytes += id3v1(title,
                           numbered(hungarian ? "El\xF5\x61\x64\xF3 %04d" : "Artist %04d", artist),
                           track);
        writeFile(albumFolder + numbered("/%02d - ", track) + title + ".mp3", bytes);
    }
    // The marker holds the file count, but only its existence is checked above.
    std::ofstream(marker) << count << '\n';
}
