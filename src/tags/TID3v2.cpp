/*
 * Reads and writes the text frames of an ID3v2.3 tag at the start of a file. LoadTag checks the
 * ten-byte header, scanFrames keeps up to 250 bytes of each known frame, asEightBit turns UTF-16
 * frames into the 8-bit form, and the raw texts are trimmed into the fields. SaveTag renders a new
 * version-3 tag holding only the non-empty fields as 8-bit text. rewrite then streams that tag and
 * the audio after the old tag into a sibling file, which is renamed over the original. RemoveTag
 * rewrites the file with no tag at all.
 */
#include "tags/TID3v2.h"

#include "tags/TagFile.h"
#include "tags/TagText.h"
#include "tags/WholeNumber.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The tag header holds "ID3", the major version, the revision, the flags and four size bytes.
constexpr std::size_t HeaderSize = 10;
constexpr std::size_t FrameHeaderSize = 10;
// Only this much of a frame is kept, whatever size the frame claims.
constexpr std::size_t FrameBufferSize = 250;
// The largest tag size that four 7-bit bytes can carry.
constexpr std::size_t MaxTagSize = 0x0FFFFFFF;
constexpr std::size_t CopyBlockSize = 1 << 20;

// Row numbers index both FrameIDs and Texts, and renderTag writes the frames in this order.
enum Row { TIT2, TPE1, TALB, TRCK, TYER, TCON, COMM, TCOM, TENC, TCOP, TLAN, WXXX, RowCount };
constexpr std::array<std::string_view, RowCount> FrameIDs = {
    "TIT2", "TPE1", "TALB", "TRCK", "TYER", "TCON", "COMM", "TCOM", "TENC", "TCOP", "TLAN", "WXXX"};

using Header = std::array<char, HeaderSize>;
using Texts = std::array<std::string, RowCount>;

// The byte is read as unsigned so that bytes from 0x80 up do not sign-extend before shifting.
unsigned byteAt(const char* data, std::size_t index) {
    return static_cast<unsigned char>(data[index]);
}

bool hasMarker(const Header& header) {
    return std::string_view(header.data(), 3) == "ID3";
}

// The size bytes are taken whole, not masked to 7 bits, and a size past the end counts as none.
std::int32_t tagSize(const Header& header, std::int64_t fileSize) {
    // The total includes the ten header bytes; size bytes 00 00 02 01 give (2 << 7) + 1 + 10 =
    // 267. Even four 0xFF bytes give less than 539 million, so the int32 cast cannot overflow.
    const std::int64_t size = (std::int64_t(byteAt(header.data(), 6)) << 21) +
                              (byteAt(header.data(), 7) << 14) + (byteAt(header.data(), 8) << 7) +
                              byteAt(header.data(), 9) + std::int64_t(HeaderSize);
    return size > fileSize ? 0 : std::int32_t(size);
}

// Every byte up to space counts as blank, NUL included, so trimming also strips scanFrames' zero
// fill and a leading 8-bit encoding byte. The unsigned cast keeps Windows-1250 letters from 0x80
// up.
bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

std::string trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// Position of the first UTF-16 NUL character, or the text's size when there is none.
std::size_t utf16End(std::string_view data) {
    // The search steps by two, so a terminator is found only on a code-unit boundary. For 41 00 00
    // 00, the pair at 0 is a character and the result is 2.
    for (std::size_t i = 0; i + 1 < data.size(); i += 2)
        if (data[i] == 0 && data[i + 1] == 0)
            return i;
    return data.size();
}

// Each NUL-separated string carries its own byte-order mark; the NULs stay as 8-bit NULs.
std::string decodeUtf16Strings(std::string_view data) {
    // Each pass skips the two terminator bytes, so a terminator at the very end still adds a NUL
    // followed by an empty string.
    std::string out = TagText::fromUtf16(data.substr(0, utf16End(data)));
    while (utf16End(data) < data.size()) {
        data.remove_prefix(utf16End(data) + 2);
        out += '\0';
        out += TagText::fromUtf16(data.substr(0, utf16End(data)));
    }
    return out;
}

// A UTF-16 frame becomes the 8-bit frame it stands for, so that the reading rules apply alike.
std::string asEightBit(Row row, std::string_view data) {
    // Only encoding byte 1, UTF-16 with a byte-order mark, is converted; any other frame is
    // returned as it is.
    if (data.empty() || data[0] != 1)
        return std::string(data);
    data.remove_prefix(1);
    // The result starts with encoding byte 0, so the rest of the reading code treats it as an
    // 8-bit frame.
    std::string out(1, '\0');
    if (row == COMM) {
        // COMM's three language bytes are copied unconverted; the min guards data shorter than
        // three bytes.
        out += data.substr(0, 3);
        out += decodeUtf16Strings(data.substr(std::min<std::size_t>(3, data.size())));
    } else if (row == WXXX) {
        // Only the description is UTF-16; the link itself is always 8-bit.
        const std::size_t end = utf16End(data);
        out += TagText::fromUtf16(data.substr(0, end));
        // utf16End reports a terminator only when both of its bytes exist, so end + 2 never passes
        // the size.
        if (end < data.size())
            out += '\0' + std::string(data.substr(end + 2));
    } else {
        out += decodeUtf16Strings(data);
    }
    return out;
}

std::optional<Row> rowOf(std::string_view frameID) {
    const auto found = std::find(FrameIDs.begin(), FrameIDs.end(), frameID);
    if (found == FrameIDs.end())
        return std::nullopt;
    return Row(found - FrameIDs.begin());
}

// Reads the known frames' data, at most FrameBufferSize bytes each, zero-filled to that size.
Texts scanFrames(const TagFile& file, std::int64_t size) {
    Texts texts;
    std::int64_t position = HeaderSize;
    // The scan stops at the tag's declared end or at the file's end, whichever comes first.
    while (position < size && position < file.size()) {
        char frameHeader[FrameHeaderSize];
        if (file.readAt(position, frameHeader, FrameHeaderSize) != FrameHeaderSize)
            break;
        // Frame IDs begin with a capital letter, so padding or any other byte here ends the scan.
        if (frameHeader[0] < 'A' || frameHeader[0] > 'Z')
            break;
        // The frame size is a plain 32-bit big-endian number: 00 00 01 00 is 256 bytes.
        const std::uint32_t dataSize = (byteAt(frameHeader, 4) << 24) |
                                       (byteAt(frameHeader, 5) << 16) |
                                       (byteAt(frameHeader, 6) << 8) | byteAt(frameHeader, 7);
        // The buffer is zero-filled first, so a frame shorter than 250 bytes ends in NULs.
        std::string buffer(FrameBufferSize, '\0');
        const std::int64_t got =
            file.readAt(position + std::int64_t(FrameHeaderSize), buffer.data(),
                        std::min<std::size_t>(dataSize, FrameBufferSize));
        // A short read, as for a frame that runs past the file's end, keeps what was read; only a
        // read error stops the scan.
        if (got < 0)
            break;
        if (const auto row = rowOf(std::string_view(frameHeader, 4))) {
            // Only the bytes actually read are decoded, so the zero fill is never taken as UTF-16.
            std::string text = asEightBit(*row, std::string_view(buffer.data(), std::size_t(got)));
            // Conversion can change the length. Padding back to at least 250 bytes restores the
            // zero-filled shape, and a longer result is not cut. A repeated frame ID overwrites
            // the earlier text.
            text.resize(std::max(text.size(), FrameBufferSize), '\0');
            texts[*row] = std::move(text);
        }
        // The step uses the declared size, not the bytes kept, so the scan lands on the next frame
        // even after a long one. An empty frame still moves on by its ten-byte header.
        position += std::int64_t(FrameHeaderSize) + dataSize;
    }
    return texts;
}

// The value of a hexadecimal digit; 16 for anything else.
std::uint8_t trackOf(const std::string& raw) {
    // Takes the number before any '/', so "7/12" gives 7. Only the number's low eight bits are
    // kept, and text that yields no number gives 0.
    const std::string text = trimmed(raw);
    const auto number = ParseWholeNumber(std::string_view(text).substr(0, text.find('/')));
    return number ? static_cast<std::uint8_t>(*number & 0xFF) : 0;
}

std::string genreOf(const std::string& raw) {
    const std::string text = trimmed(raw);
    // The genre is the text after the last ')', so "(17)Rock" gives "Rock", and text without a ')'
    // is kept whole.
    const std::size_t bracket = text.rfind(')');
    return bracket == std::string::npos ? text : text.substr(bracket + 1);
}

// Drops the leading bytes and the description up to its NUL.
std::string textAfterDescription(const std::string& raw, std::size_t leading) {
    std::string_view text(raw);
    // The min keeps a frame shorter than the leading bytes from being overrun.
    text.remove_prefix(std::min(leading, text.size()));
    const std::size_t nul = text.find('\0');
    // Without a NUL the whole remainder is kept. For COMM, "\0eng\0hello" loses its four leading
    // bytes and then the empty description, leaving "hello".
    if (nul != std::string_view::npos)
        text.remove_prefix(nul + 1);
    return trimmed(text);
}

void putBigEndian(std::string& out, std::uint32_t value, int bitsPerByte) {
    // Writes four bytes, most significant first, each holding bitsPerByte bits: 7 for the tag size
    // and 8 for frame sizes. For example, 300 in 7-bit bytes is 00 00 02 2C.
    const std::uint32_t mask = (1u << bitsPerByte) - 1;
    for (int shift = 3 * bitsPerByte; shift >= 0; shift -= bitsPerByte)
        out += char((value >> shift) & mask);
}

std::optional<std::string> renderTag(const Texts& texts) {
    // The size covers each non-empty frame's ten-byte header, encoding byte and text, but not the
    // tag header, which tagSize adds back on reading; a lone two-byte title gives 13.
    std::size_t size = 0;
    for (const std::string& text : texts)
        if (!text.empty())
            size += text.size() + FrameHeaderSize + 1;
    // A size wider than 28 bits cannot be stored, so no tag is made and SaveTag fails.
    if (size > MaxTagSize)
        return std::nullopt;
    std::string tag = "ID3";
    tag += '\x03'; // version
    tag += '\x00'; // revision
    tag += '\x00'; // flags
    putBigEndian(tag, std::uint32_t(size), 7);
    for (std::size_t row = 0; row < RowCount; ++row) {
        if (texts[row].empty())
            continue;
        tag += FrameIDs[row];
        // A frame's size counts its encoding byte as well as its text.
        putBigEndian(tag, std::uint32_t(texts[row].size() + 1), 8);
        tag += std::string(2, '\0'); // flags
        // Encoding 0 marks the text as 8-bit; it is written without conversion, and no padding
        // follows the last frame.
        tag += '\0';                 // text encoding
        tag += texts[row];
    }
    return tag;
}

bool copyFrom(const TagFile& in, std::int64_t position, TagFile& out) {
    std::vector<char> block(CopyBlockSize);
    for (;;) {
        // Reads on from the old tag's end in 1 MiB blocks; a read of 0 means the end of the file
        // and success, and -1 means an error.
        const std::int64_t got = in.readAt(position, block.data(), block.size());
        if (got <= 0)
            return got == 0;
        if (!out.writeAll(block.data(), std::size_t(got)))
            return false;
        position += got;
    }
}

// Writes the new tag (none: removal) and the audio after the old tag into "name~", flushes it
// and renames it over the file, so the audio is always under the file's own name in full.
bool rewrite(const std::string& fileName, const std::optional<std::string>& newTag) {
    // A link stays a link: the file it points to is the one rewritten.
    char* resolved = ::realpath(fileName.c_str(), nullptr);
    // realpath fails on a missing file; its buffer is freed once the path has been copied.
    if (!resolved)
        return false;
    const std::string path = resolved;
    std::free(resolved);

    const TagFile original(path, O_RDONLY);
    Header header{};
    // A file shorter than the ten-byte header is not rewritten.
    if (!original.isOpen() || original.readAt(0, header.data(), HeaderSize) != HeaderSize)
        return false;
    // Removing a tag from a file that has none reports false and leaves the file alone.
    if (!newTag && !hasMarker(header))
        return false;
    // The audio begins after the old tag, or at byte 0 when the file has no marker.
    const std::int64_t audioStart = hasMarker(header) ? tagSize(header, original.size()) : 0;

    // The temporary file sits beside the target, so the final rename stays within one file system.
    const std::string temp = path + "~";
    // A leftover temporary file is removed first; any error other than its absence stops here.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT)
        return false;
    // O_EXCL and O_NOFOLLOW refuse a name that has reappeared or is a link. Only the owner can
    // read and write the file until fchmod runs.
    TagFile out(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (!out.isOpen())
        return false;
    // The steps run in order and stop at the first failure: copy the permission bits plus owner
    // write, write the tag unless removing, copy the audio, fsync so the data is on disk before
    // the rename, close to catch its error, then rename over the file.
    const bool done = ::fchmod(out.fd(), (original.mode() & 0777) | S_IWUSR) == 0 &&
                      (!newTag || out.writeAll(newTag->data(), newTag->size())) &&
                      copyFrom(original, audioStart, out) && ::fsync(out.fd()) == 0 &&
                      out.close() && ::rename(temp.c_str(), path.c_str()) == 0;
    // On any failure the temporary file is deleted; the rename comes last, so the original is then
    // unchanged.
    if (!done)
        ::unlink(temp.c_str());
    return done;
}

} // namespace

// Each setter stores its text trimmed the same way LoadTag trims what it reads.
void TID3v2::SetTitle(std::string_view text) {
    title_ = trimmed(text);
}

void TID3v2::SetArtist(std::string_view text) {
    artist_ = trimmed(text);
}

void TID3v2::SetAlbum(std::string_view text) {
    album_ = trimmed(text);
}

void TID3v2::SetYear(std::string_view text) {
    year_ = trimmed(text);
}

void TID3v2::SetGenre(std::string_view text) {
    genre_ = trimmed(text);
}

void TID3v2::SetComment(std::string_view text) {
    comment_ = trimmed(text);
}

void TID3v2::SetComposer(std::string_view text) {
    composer_ = trimmed(text);
}

void TID3v2::SetEncoder(std::string_view text) {
    encoder_ = trimmed(text);
}

void TID3v2::SetCopyright(std::string_view text) {
    copyright_ = trimmed(text);
}

void TID3v2::SetURL(std::string_view text) {
    url_ = trimmed(text);
}

void TID3v2::ResetFields() {
    // Clears every field, language_ included, so a failed or tagless load keeps nothing from an
    // earlier file.
    exists_ = false;
    versionID_ = 0;
    size_ = 0;
    track_ = 0;
    for (std::string* text : {&title_, &artist_, &album_, &year_, &genre_, &comment_, &composer_,
                              &encoder_, &copyright_, &language_, &url_})
        text->clear();
}

bool TID3v2::LoadTag(const std::string& fileName) {
    // Returns false only when the file will not open or is shorter than the header; a file without
    // a marker returns true with exists_ false.
    ResetFields();
    const TagFile file(fileName, O_RDONLY);
    Header header{};
    if (!file.isOpen() || file.readAt(0, header.data(), HeaderSize) != HeaderSize)
        return false;
    if (!hasMarker(header))
        return true;
    exists_ = true;
    // Byte 3 is the major version. Tags of any other version, and tags whose size runs past the
    // file, keep empty fields.
    versionID_ = static_cast<std::uint8_t>(header[3]);
    size_ = tagSize(header, file.size());
    if (versionID_ != 3 || size_ == 0)
        return true;

    const Texts raw = scanFrames(file, size_);
    title_ = trimmed(raw[TIT2]);
    artist_ = trimmed(raw[TPE1]);
    album_ = trimmed(raw[TALB]);
    track_ = trackOf(raw[TRCK]);
    year_ = trimmed(raw[TYER]);
    genre_ = genreOf(raw[TCON]);
    // COMM skips its encoding byte and three language bytes before the description; WXXX skips
    // only its encoding byte.
    comment_ = textAfterDescription(raw[COMM], 4);
    composer_ = trimmed(raw[TCOM]);
    encoder_ = trimmed(raw[TENC]);
    copyright_ = trimmed(raw[TCOP]);
    language_ = trimmed(raw[TLAN]);
    url_ = textAfterDescription(raw[WXXX], 1);
    return true;
}

bool TID3v2::SaveTag(const std::string& fileName) const {
    // The tag is always written as version 3 with only the non-empty fields, whatever version
    // LoadTag found.
    Texts texts;
    texts[TIT2] = title_;
    texts[TPE1] = artist_;
    texts[TALB] = album_;
    // A track of 0 means none, so no TRCK frame is written.
    texts[TRCK] = track_ > 0 ? std::to_string(track_) : std::string();
    texts[TYER] = year_;
    texts[TCON] = genre_;
    // Three language bytes and an empty description ended by NUL, which LoadTag skips with its
    // four leading bytes on the next load.
    texts[COMM] = comment_.empty() ? std::string() : "eng" + std::string(1, '\0') + comment_;
    texts[TCOM] = composer_;
    texts[TENC] = encoder_;
    texts[TCOP] = copyright_;
    texts[TLAN] = language_;
    // An empty description ended by NUL comes before the link, matching the one leading byte
    // LoadTag skips.
    texts[WXXX] = url_.empty() ? std::string() : '\0' + url_;
    const auto tag = renderTag(texts);
    // When renderTag refuses, the file is never touched.
    return tag && rewrite(fileName, tag);
}

bool TID3v2::RemoveTag(const std::string& fileName) const {
    // Returns false when the file has no tag to remove.
    return rewrite(fileName, std::nullopt);
}
