#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A frame in its ID3v2.3 form. Tags of every version are read into these, and the tag class
// writes only these, so a frame of any version is carried over as an ID3v2.3 reader expects it.
struct Id3v2Frame {
    // The format flags of ID3v2.3; each adds bytes in front of the content, in this order:
    // the decompressed size (4), the encryption method (1), the group (1).
    static constexpr std::uint16_t Compressed = 0x0080;
    static constexpr std::uint16_t Encrypted = 0x0040;
    static constexpr std::uint16_t Grouped = 0x0020;

    std::string id;          // four characters
    std::uint16_t flags = 0; // the status byte, then the format byte
    std::string data;        // everything after the frame header

    // Neither compressed nor encrypted: the content can be read.
    bool readable() const { return (flags & (Compressed | Encrypted)) == 0; }

    // The data after the bytes the flags add: the frame's own fields, for a readable frame.
    std::string_view content() const {
        const std::size_t added =
            (flags & Compressed ? 4 : 0) + (flags & Encrypted ? 1 : 0) + (flags & Grouped ? 1 : 0);
        return std::string_view(data).substr(std::min(added, data.size()));
    }

    // The frame as an ID3v2.3 tag holds it: ID, size, flags, data.
    std::string render() const {
        std::string out = id;
        for (int shift = 24; shift >= 0; shift -= 8)
            out += char((data.size() >> shift) & 0xFF);
        out += char(flags >> 8);
        out += char(flags & 0xFF);
        return out + data;
    }
};
