#include "tags/TID3v2.h"

#include "files/File.h"
#include "files/Leftover.h"
#include "files/TrustedPath.h"
#include "tags/Id3v2Strings.h"
#include "tags/Id3v2Tag.h"
#include "tags/TagText.h"
#include "tags/WholeNumber.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t HeaderSize = 10;
// Only this much of a frame is read into a field, whatever size the frame claims.
constexpr std::size_t FrameBufferSize = 250;
// The largest tag size that four 7-bit bytes can carry.
constexpr std::size_t MaxTagSize = 0x0FFFFFFF;

enum Row { TIT2, TPE1, TALB, TRCK, TYER, TCON, COMM, TCOM, TENC, TCOP, TLAN, WXXX, RowCount };
constexpr std::array<std::string_view, RowCount> FrameIDs = {
    "TIT2", "TPE1", "TALB", "TRCK", "TYER", "TCON", "COMM", "TCOM", "TENC", "TCOP", "TLAN", "WXXX"};

using Header = std::array<char, HeaderSize>;
using Texts = std::array<std::string, RowCount>;

unsigned byteAt(const char* data, std::size_t index) {
    return static_cast<unsigned char>(data[index]);
}

bool hasMarker(const Header& header) {
    return std::string_view(header.data(), 3) == "ID3";
}

// The size bytes are taken whole, not masked to 7 bits, and a size past the end counts as none.
std::int32_t tagSize(const Header& header, std::int64_t fileSize) {
    const std::int64_t size = (std::int64_t(byteAt(header.data(), 6)) << 21) +
                              (byteAt(header.data(), 7) << 14) + (byteAt(header.data(), 8) << 7) +
                              byteAt(header.data(), 9) + std::int64_t(HeaderSize);
    return size > fileSize ? 0 : std::int32_t(size);
}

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

// The strings of a frame in Windows-1250; the NULs between them stay as 8-bit NULs.
std::string eightBitStrings(std::string_view data, std::uint8_t encoding) {
    std::string out;
    while (!data.empty()) {
        const std::size_t end = Id3v2Strings::stringEnd(data, encoding);
        const std::string_view piece = data.substr(0, end);
        out += encoding == 3 ? TagText::fromUtf8(piece) : TagText::fromUtf16(piece);
        if (end == data.size())
            break;
        out += '\0';
        data.remove_prefix(end + Id3v2Strings::terminatorSize(encoding));
    }
    return out;
}

// A frame in a Unicode encoding becomes the 8-bit frame it stands for, so that the reading rules
// apply alike.
std::string asEightBit(Row row, std::string_view data) {
    if (data.empty() || data[0] < 1 || data[0] > 3)
        return std::string(data);
    const auto encoding = static_cast<std::uint8_t>(data[0]);
    data.remove_prefix(1);
    std::string out(1, '\0');
    if (row == COMM) {
        out += data.substr(0, 3);
        out += eightBitStrings(data.substr(std::min<std::size_t>(3, data.size())), encoding);
    } else if (row == WXXX) {
        // Only the description is encoded; the link itself is always 8-bit.
        const std::size_t end = Id3v2Strings::stringEnd(data, encoding);
        out += eightBitStrings(data.substr(0, end), encoding);
        if (end < data.size())
            out += '\0' + std::string(data.substr(end + Id3v2Strings::terminatorSize(encoding)));
    } else {
        out += eightBitStrings(data, encoding);
    }
    return out;
}

std::optional<Row> rowOf(std::string_view frameID) {
    const auto found = std::find(FrameIDs.begin(), FrameIDs.end(), frameID);
    if (found == FrameIDs.end())
        return std::nullopt;
    return Row(found - FrameIDs.begin());
}

// The frames the fields are read from: for each row the last readable frame of its ID, with its
// data as the 250-byte buffer the reading rules expect.
struct KnownFrames {
    Texts raw;
    std::array<std::optional<std::size_t>, RowCount> index;
};

KnownFrames knownFrames(const std::vector<Id3v2Frame>& frames) {
    KnownFrames known;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto row = rowOf(frames[i].id);
        if (!row || !frames[i].readable())
            continue;
        std::string text = asEightBit(*row, frames[i].content().substr(0, FrameBufferSize));
        text.resize(std::max(text.size(), FrameBufferSize), '\0');
        known.raw[*row] = std::move(text);
        known.index[*row] = i;
    }
    return known;
}

std::uint8_t trackOf(const std::string& raw) {
    const std::string text = trimmed(raw);
    const auto number = ParseWholeNumber(std::string_view(text).substr(0, text.find('/')));
    return number ? static_cast<std::uint8_t>(*number & 0xFF) : 0;
}

std::string genreOf(const std::string& raw) {
    const std::string text = trimmed(raw);
    const std::size_t bracket = text.rfind(')');
    return bracket == std::string::npos ? text : text.substr(bracket + 1);
}

// Drops the leading bytes and the description up to its NUL.
std::string textAfterDescription(const std::string& raw, std::size_t leading) {
    std::string_view text(raw);
    text.remove_prefix(std::min(leading, text.size()));
    const std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos)
        text.remove_prefix(nul + 1);
    return trimmed(text);
}

// The fields as the reading rules make them from the frames' raw texts.
std::array<std::string, RowCount> fieldsOf(const Texts& raw) {
    std::array<std::string, RowCount> fields;
    for (std::size_t row = 0; row < RowCount; ++row)
        fields[row] = trimmed(raw[row]);
    fields[TRCK] = std::to_string(trackOf(raw[TRCK]));
    fields[TCON] = genreOf(raw[TCON]);
    fields[COMM] = textAfterDescription(raw[COMM], 4);
    fields[WXXX] = textAfterDescription(raw[WXXX], 1);
    return fields;
}

void putBigEndian(std::string& out, std::uint32_t value, int bitsPerByte) {
    const std::uint32_t mask = (1u << bitsPerByte) - 1;
    for (int shift = 3 * bitsPerByte; shift >= 0; shift -= bitsPerByte)
        out += char((value >> shift) & mask);
}

// A text as ISO-8859-1 where its bytes mean the same there, else as UTF-16, so that every other
// program reads the letters the user sees.
std::string encodedText(const std::string& text, const std::string& prefix = {}) {
    if (TagText::isLatin1(text))
        return '\0' + prefix + text;
    return '\x01' + prefix + TagText::toUtf16(text);
}

// The data of the frame a field is written as; empty when the field writes no frame.
std::string newFrameData(Row row, const std::string& value) {
    if (value.empty() || (row == TRCK && value == "0"))
        return {};
    if (row == COMM)
        return TagText::isLatin1(value)
                   ? encodedText(value, "eng" + std::string(1, '\0'))
                   : encodedText(value, "eng" + TagText::toUtf16("") + std::string(2, '\0'));
    if (row == WXXX)
        return std::string(2, '\0') + value;
    return encodedText(value);
}

// Two frames that a tag should not hold both: text frames of one ID, comments of one language
// and description, links of one description. Empty for frames that never clash.
std::string identityOf(const Id3v2Frame& frame) {
    if (frame.id.starts_with('T') && frame.id != "TXXX")
        return frame.id;
    const std::string_view content = frame.content();
    if (!frame.readable() || content.empty() || (frame.id != "COMM" && frame.id != "WXXX"))
        return {};
    const std::size_t descriptionStart = frame.id == "COMM" ? 4 : 1;
    if (content.size() < descriptionStart)
        return {};
    const auto encoding = static_cast<std::uint8_t>(content[0]);
    const std::string_view rest = content.substr(descriptionStart);
    const std::string_view description = rest.substr(0, Id3v2Strings::stringEnd(rest, encoding));
    const auto strings = Id3v2Strings::decodeAll(description, encoding);
    return frame.id + std::string(frame.id == "COMM" ? content.substr(1, 3) : "") + '\0' +
           (strings.empty() ? std::string() : strings[0]);
}

std::optional<std::string> renderTag(const std::vector<Id3v2Frame>& frames,
                                     const std::string& rest) {
    std::string body;
    for (const Id3v2Frame& frame : frames) {
        if (frame.data.size() > MaxTagSize)
            return std::nullopt;
        body += frame.render();
    }
    body += rest;
    if (body.size() > MaxTagSize) {
        errno = EFBIG;
        return std::nullopt;
    }
    std::string tag = "ID3";
    tag += '\x03'; // version
    tag += '\x00'; // revision
    tag += '\x00'; // flags
    putBigEndian(tag, std::uint32_t(body.size()), 7);
    return tag + body;
}

// The file's tag as it stands: where the audio begins, and the frames.
struct CurrentTag {
    Header header{};
    bool marker = false;
    std::int32_t size = 0; // by the tag size rule
    std::int64_t audioStart = 0;
    Id3v2Tag tag;
};

// An ID3v2.4 tag may end with a 10-byte footer, "3DI" and the header's other bytes.
bool hasFooter(const File& file, const Header& header, std::int64_t size) {
    char footer[3] = {};
    return header[3] == 4 && (header[5] & 0x10) &&
           file.readAt(size, footer, sizeof footer) == sizeof footer &&
           std::string_view(footer, 3) == "3DI";
}

// The frames the fields are read from, and the one ID3v2.4 names the year in.
bool isFieldFrame(std::string_view id) {
    return rowOf(id).has_value() || id == "TDRC";
}

// Nothing, with errno set, when the header cannot be read (EINVAL: fewer than 10 bytes).
// wanted: the frames whose data is needed (all when null).
std::optional<CurrentTag> readCurrent(const File& file, FrameFilter wanted = nullptr) {
    CurrentTag current;
    const std::int64_t got = file.readAt(0, current.header.data(), HeaderSize);
    if (got != std::int64_t(HeaderSize)) {
        errno = got < 0 ? errno : EINVAL;
        return std::nullopt;
    }
    current.marker = hasMarker(current.header);
    if (!current.marker)
        return current;
    current.size = tagSize(current.header, file.size());
    if (current.size == 0)
        return current;
    // One read for the whole tag: a tag of a million tiny frames costs no more than its bytes.
    std::string body(std::size_t(current.size) - HeaderSize, '\0');
    const std::int64_t read = file.readAt(HeaderSize, body.data(), body.size());
    if (read != std::int64_t(body.size())) {
        errno = read < 0 ? errno : EIO;
        return std::nullopt;
    }
    current.tag =
        parseId3v2(std::string_view(current.header.data(), HeaderSize), std::move(body), wanted);
    current.audioStart =
        current.size +
        (hasFooter(file, current.header, current.size) ? std::int64_t(HeaderSize) : 0);
    return current;
}

// Clears the way for "name~": a file that an earlier, killed rewrite of the user's left behind is
// removed; anything else there (someone else's file, a folder, a rewrite under way) is not.
bool clearTemporaryName(const std::string& temp) {
    struct stat info {};
    if (::lstat(temp.c_str(), &info) != 0)
        return errno == ENOENT;
    if (S_ISLNK(info.st_mode))
        return ::unlink(temp.c_str()) == 0;
    return removeOwnLeftover(temp);
}

// What replaces the old tag: the new tag's bytes, empty for none; nothing (errno set) to refuse.
using NewTag = std::function<std::optional<std::string>(const CurrentTag&)>;

// Writes the new tag and the audio after the old tag into "name~", flushes it and renames it
// over the file, so the audio is always under the file's own name in full.
bool rewrite(const std::string& fileName, const NewTag& newTag) {
    const auto resolved = resolveTrustedPath(fileName);
    if (!resolved)
        return false;
    const std::string& path = resolved->path;
    const File original(path, O_RDONLY | O_NOFOLLOW);
    if (!original.isOpen())
        return false;
    const auto current = readCurrent(original);
    const std::string temp = path + "~";
    if (!current || !clearTemporaryName(temp))
        return false;
    const auto tag = newTag(*current);
    if (!tag)
        return false;

    File out(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (!out.isOpen())
        return false;
    // A file reached through a link keeps its mode exactly; a file of the user's own becomes
    // writable for its owner, as the tag editor expects of a file it saves.
    const mode_t mode = (original.mode() & 0777) | (resolved->throughLink ? 0 : S_IWUSR);
    // Locked until the rename, so that a rewrite starting meanwhile does not take "name~" for a
    // leftover: the lock belongs to the open file, and a duplicate keeps it past out.close(). One
    // that removed the name just before the lock is caught by asking whether it is still ours.
    const int lockHolder = ::fcntl(out.fd(), F_DUPFD_CLOEXEC, 0);
    const bool locked = lockHolder >= 0 && ::flock(out.fd(), LOCK_EX) == 0;
    const bool ours = locked && stillNamedBy(out, temp);
    const bool done = ours && ::fchmod(out.fd(), mode) == 0 &&
                      out.writeAll(tag->data(), tag->size()) &&
                      out.copyFrom(original, current->audioStart) && out.sync() && out.close() &&
                      ::rename(temp.c_str(), path.c_str()) == 0;
    const bool lostTheName = locked && !ours;
    const int error = lostTheName ? EBUSY : errno;
    if (!done) {
        out.close();
        if (!lostTheName)
            ::unlink(temp.c_str());
    }
    if (lockHolder >= 0)
        ::close(lockHolder);
    errno = error;
    return done;
}

// The frames a save writes: each field's frame (the file's own where the field still reads as
// it, else one made from the field), and every other frame of the old tag. A field's frame comes
// last among the frames of its ID, so that reading the tag back gives the field again.
std::vector<Id3v2Frame> savedFrames(const std::array<std::string, RowCount>& fields,
                                    const std::vector<Id3v2Frame>& old) {
    const KnownFrames known = knownFrames(old);
    const auto theirs = fieldsOf(known.raw);
    std::array<std::optional<Id3v2Frame>, RowCount> fieldFrames;
    std::vector<bool> carried(old.size(), true);
    std::vector<std::string> replaced;
    for (std::size_t row = 0; row < RowCount; ++row) {
        const auto index = known.index[row];
        if (index)
            carried[*index] = false;
        if (index && fields[row] == theirs[row]) {
            fieldFrames[row] = old[*index];
            continue;
        }
        // A changed field replaces its frame and whatever else would read as the same.
        if (index)
            replaced.push_back(identityOf(old[*index]));
        Id3v2Frame frame{std::string(FrameIDs[row]), 0, newFrameData(Row(row), fields[row])};
        if (!frame.data.empty()) {
            replaced.push_back(identityOf(frame));
            fieldFrames[row] = std::move(frame);
        }
    }
    for (std::size_t i = 0; i < old.size(); ++i) {
        const std::string identity = identityOf(old[i]);
        if (!identity.empty() &&
            std::find(replaced.begin(), replaced.end(), identity) != replaced.end())
            carried[i] = false;
    }
    std::vector<Id3v2Frame> frames;
    const auto carry = [&](std::size_t i) {
        frames.push_back(old[i]);
        carried[i] = false;
    };
    for (std::size_t row = 0; row < RowCount; ++row) {
        for (std::size_t i = 0; i < old.size(); ++i)
            if (carried[i] && old[i].id == FrameIDs[row])
                carry(i);
        if (fieldFrames[row])
            frames.push_back(*fieldFrames[row]);
    }
    for (std::size_t i = 0; i < old.size(); ++i)
        if (carried[i])
            carry(i);
    return frames;
}

} // namespace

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
    exists_ = false;
    versionID_ = 0;
    size_ = 0;
    setValues({});
}

TID3v2::Values TID3v2::values() const {
    return {title_,   artist_,    album_,    std::to_string(track_),
            year_,    genre_,     comment_,  composer_,
            encoder_, copyright_, language_, url_};
}

void TID3v2::setValues(const Values& values) {
    title_ = values[TIT2];
    artist_ = values[TPE1];
    album_ = values[TALB];
    track_ = static_cast<std::uint8_t>(ParseWholeNumber(values[TRCK]).value_or(0));
    year_ = values[TYER];
    genre_ = values[TCON];
    comment_ = values[COMM];
    composer_ = values[TCOM];
    encoder_ = values[TENC];
    copyright_ = values[TCOP];
    language_ = values[TLAN];
    url_ = values[WXXX];
}

bool TID3v2::LoadTag(const std::string& fileName) {
    ResetFields();
    const File file(fileName, O_RDONLY);
    const auto current = file.isOpen() ? readCurrent(file, isFieldFrame) : std::nullopt;
    if (!current)
        return false;
    if (!current->marker)
        return true;
    exists_ = true;
    versionID_ = static_cast<std::uint8_t>(current->header[3]);
    size_ = current->size;
    if (size_ > 0 && current->tag.understood)
        setValues(fieldsOf(knownFrames(current->tag.frames).raw));
    return true;
}

bool TID3v2::SaveTag(const std::string& fileName) const {
    const Values mine = values();
    return rewrite(fileName, [&](const CurrentTag& current) -> std::optional<std::string> {
        if (current.size > 0 && !current.tag.understood) {
            errno = EBADMSG;
            return std::nullopt;
        }
        return renderTag(savedFrames(mine, current.tag.frames), current.tag.rest);
    });
}

bool TID3v2::RemoveTag(const std::string& fileName) const {
    return rewrite(fileName, [](const CurrentTag& current) -> std::optional<std::string> {
        if (!current.marker) {
            errno = ENODATA;
            return std::nullopt;
        }
        return std::string();
    });
}
