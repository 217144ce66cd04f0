/*
 * Reads, writes and removes the 128-byte ID3v1 record at the end of a file. LoadTag takes each
 * field from a fixed offset and tells ID3v1.1 from ID3v1 by bytes 125 and 126. SaveTag builds a
 * zero-filled record, which writeRecord writes over an existing record or appends. RemoveTag cuts
 * the record off. Before a write or cut, fileToChange resolves the path and may give the owner
 * write permission; the file is then opened with O_NOFOLLOW.
 */
#include "tags/TID3v1.h"

#include "files/File.h"
#include "files/TrustedPath.h"
#include "tags/GenreNames.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Layout: "TAG" at 0, title at 3, artist at 33, album at 63, year at 93, comment at 97, track at
// 126 (after a zero at 125 in ID3v1.1), genre at 127.
constexpr std::size_t RecordSize = 128;
using Record = std::array<char, RecordSize>;

// NUL, control characters and space all count as blank, so both NUL and space padding are trimmed.
bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

std::string withoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

std::string fieldText(const Record& record, std::size_t offset, std::size_t length) {
    return withoutTrailingBlanks(std::string_view(record.data() + offset, length));
}

// A missing, unreadable or short file simply has no record.
bool readLastRecord(const std::string& fileName, Record& record) {
    const File file(fileName, O_RDONLY);
    if (!file.isOpen() || file.size() < std::int64_t(RecordSize))
        return false;
    // A read that returns fewer than 128 bytes counts as no record.
    return file.readAt(file.size() - std::int64_t(RecordSize), record.data(), RecordSize) ==
           std::int64_t(RecordSize);
}

bool hasMarker(const Record& record) {
    return record[0] == 'T' && record[1] == 'A' && record[2] == 'G';
}

// Linux has no read-only attribute: the nearest thing is the owner's write permission.
bool makeWritableForOwner(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    if (info.st_mode & S_IWUSR)
        return true;
    // Masking with 07777 keeps the permission bits and drops the file-type bits; the caller
    // ignores a failed chmod and opening then decides.
    return ::chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR) == 0;
}

// The file a save or removal changes: links the user cannot trust are not followed, and a file
// reached through a link keeps its mode (only the user's own file is made writable).
std::optional<std::string> fileToChange(const std::string& fileName) {
    const auto resolved = resolveTrustedPath(fileName);
    if (!resolved)
        return std::nullopt;
    if (!resolved->throughLink)
        makeWritableForOwner(resolved->path);
    return resolved->path;
}

// Overwrites the record in place when there is one, so that no moment leaves the file without
// its tag; appends it otherwise.
bool writeRecord(const std::string& fileName, const Record& record) {
    const auto path = fileToChange(fileName);
    if (!path)
        return false;
    // O_NOFOLLOW makes the open fail when the path's last component is a symbolic link.
    File file(*path, O_RDWR | O_NOFOLLOW);
    if (!file.isOpen())
        return false;
    Record old{};
    const std::int64_t end = file.size();
    // The last 128 bytes count as the record only when they start with "TAG"; otherwise the new
    // record goes after the file's end.
    const bool hasRecord = end >= std::int64_t(RecordSize) &&
                           file.readAt(end - std::int64_t(RecordSize), old.data(), RecordSize) ==
                               std::int64_t(RecordSize) &&
                           hasMarker(old);
    const std::int64_t at = hasRecord ? end - std::int64_t(RecordSize) : end;
    // Success needs both the write and the close.
    if (file.writeAt(at, record.data(), record.size()))
        return file.close();
    // errno is saved so that ftruncate cannot overwrite the write's error for the caller.
    const int error = errno;
    // A half-appended record would read as garbage: cut the file back to its old end.
    if (!hasRecord) {
        [[maybe_unused]] const int ignored = ::ftruncate(file.fd(), end);
    }
    errno = error;
    return false;
}

bool cutRecordOff(const std::string& fileName) {
    const auto path = fileToChange(fileName);
    if (!path)
        return false;
    File file(*path, O_RDWR | O_NOFOLLOW);
    if (!file.isOpen() || file.size() < std::int64_t(RecordSize))
        return false;
    // Cuts exactly the last 128 bytes; RemoveTag has already checked for the marker.
    if (::ftruncate(file.fd(), file.size() - std::int64_t(RecordSize)) != 0)
        return false;
    return file.close();
}

// Copies without a terminator; the record is zero-filled, so a shorter text ends in NULs. The text
// must fit its field, which the setters and LoadTag ensure.
void put(Record& record, std::size_t offset, const std::string& text) {
    text.copy(record.data() + offset, text.size());
}

} // namespace

std::string TID3v1::Genre() const {
    if (genreID_ >= GenreNames.size())
        return {};
    return std::string(GenreNames[genreID_]);
}

void TID3v1::SetTitle(std::string_view text) {
    // Trims first, then cuts: "Song  " followed by a NUL becomes "Song".
    title_ = withoutTrailingBlanks(text).substr(0, 30);
}

void TID3v1::SetArtist(std::string_view text) {
    artist_ = withoutTrailingBlanks(text).substr(0, 30);
}

void TID3v1::SetAlbum(std::string_view text) {
    album_ = withoutTrailingBlanks(text).substr(0, 30);
}

void TID3v1::SetYear(std::string_view text) {
    year_ = withoutTrailingBlanks(text).substr(0, 4);
}

void TID3v1::SetComment(std::string_view text) {
    comment_ = withoutTrailingBlanks(text).substr(0, 30);
}

void TID3v1::ResetFields() {
    exists_ = false;
    versionID_ = 1;
    title_.clear();
    artist_.clear();
    album_.clear();
    year_.clear();
    comment_.clear();
    track_ = 0;
    genreID_ = 255;
}

// A file without a record is not an error: the fields are reset and the result is still true.
bool TID3v1::LoadTag(const std::string& fileName) {
    ResetFields();
    Record record{};
    if (!readLastRecord(fileName, record) || !hasMarker(record))
        return true;
    exists_ = true;
    const char mark = record[125];
    const char track = record[126];
    // Byte 125 as 0 with byte 126 nonzero, or 125 as space with 126 not a space, marks ID3v1.1. So
    // 00 07 gives track 7, while 00 00 gives ID3v1 with a 30-byte comment.
    const bool v11 = (mark == 0x00 && track != 0x00) || (mark == 0x20 && track != 0x20);
    versionID_ = v11 ? 2 : 1;
    title_ = fieldText(record, 3, 30);
    artist_ = fieldText(record, 33, 30);
    album_ = fieldText(record, 63, 30);
    year_ = fieldText(record, 93, 4);
    comment_ = fieldText(record, 97, v11 ? 28 : 30);
    track_ = v11 ? static_cast<std::uint8_t>(track) : 0;
    genreID_ = static_cast<std::uint8_t>(record[127]);
    return true;
}

bool TID3v1::SaveTag(const std::string& fileName) const {
    Record record{};
    put(record, 0, "TAG");
    put(record, 3, title_);
    put(record, 33, artist_);
    put(record, 63, album_);
    put(record, 93, year_);
    put(record, 97, comment_);
    // The track is written after the comment, so in ID3v1.1 its two bytes win over the comment's
    // last two; a track of 0 leaves a 30-byte comment.
    if (track_ > 0) {
        record[125] = 0;
        record[126] = static_cast<char>(track_);
    }
    record[127] = static_cast<char>(genreID_);
    return writeRecord(fileName, record);
}

// No record means nothing to remove, which counts as success.
bool TID3v1::RemoveTag(const std::string& fileName) const {
    Record record{};
    if (!readLastRecord(fileName, record) || !hasMarker(record))
        return true;
    return cutRecordOff(fileName);
}
