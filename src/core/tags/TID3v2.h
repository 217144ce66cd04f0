#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The ID3v2 tag at the start of an MP3 file, with the twelve frames the program knows. It reads
// tags of versions 2.2, 2.3 and 2.4 and writes 2.3, carrying over every frame it does not show.
// Texts are 8-bit bytes (Windows-1250 when shown). Operations take a full file name, show
// nothing and report success only by their result; after a failed save or removal errno tells
// why: ENODATA for a removal from a file without a tag, EBADMSG for a tag this class cannot take
// apart (rewriting it would lose it), else the system's reason.
class TID3v2 {
public:
    TID3v2() { ResetFields(); }

    bool Exists() const { return exists_; }
    std::uint8_t VersionID() const { return versionID_; }
    std::int32_t Size() const { return size_; }
    const std::string& Title() const { return title_; }
    const std::string& Artist() const { return artist_; }
    const std::string& Album() const { return album_; }
    std::uint8_t Track() const { return track_; }
    const std::string& Year() const { return year_; }
    const std::string& Genre() const { return genre_; }
    const std::string& Comment() const { return comment_; }
    const std::string& Composer() const { return composer_; }
    const std::string& Encoder() const { return encoder_; }
    const std::string& Copyright() const { return copyright_; }
    const std::string& Language() const { return language_; }
    const std::string& URL() const { return url_; }

    // Text setters trim characters 0x00..0x20 at both ends. Language has no setter.
    void SetTitle(std::string_view text);
    void SetArtist(std::string_view text);
    void SetAlbum(std::string_view text);
    void SetTrack(std::uint8_t track) { track_ = track; }
    void SetYear(std::string_view text);
    void SetGenre(std::string_view text);
    void SetComment(std::string_view text);
    void SetComposer(std::string_view text);
    void SetEncoder(std::string_view text);
    void SetCopyright(std::string_view text);
    void SetURL(std::string_view text);

    void ResetFields();
    bool LoadTag(const std::string& fileName);
    // Writes the fields; one that still reads as the file's tag reads keeps that frame as it is.
    bool SaveTag(const std::string& fileName) const;
    bool RemoveTag(const std::string& fileName) const;

private:
    // The twelve fields as texts, in the order of the frames (the track number in digits).
    using Values = std::array<std::string, 12>;
    Values values() const;
    void setValues(const Values& values);

    bool exists_ = false;
    std::uint8_t versionID_ = 0;
    std::int32_t size_ = 0;
    std::string title_, artist_, album_;
    std::uint8_t track_ = 0;
    std::string year_, genre_, comment_, composer_, encoder_, copyright_, language_, url_;
};
