#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The ID3v1 tag: the last 128 bytes of an audio file. Texts are 8-bit bytes exactly as the file
// holds them (Windows-1250 when shown); they may contain any byte, NUL included.
// Operations take a full file name, show nothing and report success only by their result.
class TID3v1 {
public:
    TID3v1() { ResetFields(); }

    bool Exists() const { return exists_; }
    std::uint8_t VersionID() const { return versionID_; }
    const std::string& Title() const { return title_; }
    const std::string& Artist() const { return artist_; }
    const std::string& Album() const { return album_; }
    const std::string& Year() const { return year_; }
    const std::string& Comment() const { return comment_; }
    std::uint8_t Track() const { return track_; }
    std::uint8_t GenreID() const { return genreID_; }
    // The genre's name, or empty when GenreID is not in the table.
    std::string Genre() const;

    // Text setters drop trailing characters 0x00..0x20, then keep the first 30 (Year: 4).
    void SetTitle(std::string_view text);
    void SetArtist(std::string_view text);
    void SetAlbum(std::string_view text);
    void SetYear(std::string_view text);
    void SetComment(std::string_view text);
    void SetTrack(std::uint8_t track) { track_ = track; }
    void SetGenreID(std::uint8_t genreID) { genreID_ = genreID; }

    void ResetFields();
    bool LoadTag(const std::string& fileName);
    bool SaveTag(const std::string& fileName) const;
    bool RemoveTag(const std::string& fileName) const;

private:
    bool exists_ = false;
    std::uint8_t versionID_ = 1;
    std::string title_, artist_, album_, year_, comment_;
    std::uint8_t track_ = 0;
    std::uint8_t genreID_ = 255;
};
