#pragma once

// Byte fixtures shared by the tag tests.

#include "support/TempDir.h"

#include <QByteArray>
#include <QString>
#include <QTest>
#include <cstdint>
#include <string>
#include <string_view>

inline QByteArray bytes(const std::string& s) {
    return QByteArray(s.data(), qsizetype(s.size()));
}

inline std::string bigEndian(std::uint32_t value, int bitsPerByte) {
    std::string out;
    for (int shift = 3 * bitsPerByte; shift >= 0; shift -= bitsPerByte)
        out += char((value >> shift) & ((1u << bitsPerByte) - 1));
    return out;
}

// An ID3v2 header; size is the tag's size without these 10 bytes.
inline std::string id3v2Header(char version, std::uint32_t size, char flags = 0) {
    return std::string("ID3")     // marker
           + version              // major version
           + std::string(1, '\0') // revision
           + flags                // flags
           + bigEndian(size, 7);  // size, 7 bits per byte
}

// An ID3v2.3 frame around data that begins with its text-encoding byte.
inline std::string frame(std::string_view id, const std::string& data) {
    return std::string(id)                            // frame ID
           + bigEndian(std::uint32_t(data.size()), 8) // data size
           + std::string(2, '\0')                     // flags
           + data;                                    // encoding byte and text
}

// An ID3v2.4 frame: its size in four 7-bit bytes.
inline std::string frame24(std::string_view id, const std::string& data, std::uint16_t flags = 0) {
    return std::string(id)                            // frame ID
           + bigEndian(std::uint32_t(data.size()), 7) // data size, 7 bits per byte
           + char(flags >> 8) + char(flags & 0xFF)    // status and format flags
           + data;                                    // flag additions, encoding byte and text
}

// An ID3v2.2 frame: a three-letter ID and a three-byte size, no flags.
inline std::string frame22(std::string_view id, const std::string& data) {
    return std::string(id)                                      // frame ID
           + bigEndian(std::uint32_t(data.size()), 8).substr(1) // data size
           + data;                                              // encoding byte and text
}

// UTF-16 little-endian with its byte-order mark, as most taggers write it.
inline std::string utf16(const QString& text) {
    std::string out = "\xFF\xFE";
    for (const QChar c : text) {
        out += char(c.unicode() & 0xFF);
        out += char(c.unicode() >> 8);
    }
    return out;
}

inline const std::string audioBytes = std::string("\xFF\xFB\x90\x64", 4) + std::string(200, 'a');

// The file of an odd-file test row: the folder itself, nothing at all for the row named
// "missing", or a file holding content.
inline std::string oddFile(const TempDir& dir, const QByteArray& content, bool isFolder) {
    if (isFolder)
        return dir.path();
    if (QByteArray(QTest::currentDataTag()) == "missing")
        return dir.file("missing.mp3");
    return dir.write("song.mp3", content.toStdString());
}
