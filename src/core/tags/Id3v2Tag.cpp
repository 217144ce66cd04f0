#include "tags/Id3v2Tag.h"

#include "tags/Id3v2Upgrade.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

enum HeaderFlag : std::uint8_t {
    Unsynchronised = 0x80,
    ExtendedHeader = 0x40, // in ID3v2.2: compressed, with no scheme ever defined
};

unsigned byteAt(std::string_view data, std::size_t index) {
    return static_cast<unsigned char>(data[index]);
}

std::uint32_t number(std::string_view bytes, unsigned bitsPerByte) {
    std::uint32_t value = 0;
    for (const char byte : bytes)
        value =
            (value << bitsPerByte) | (static_cast<unsigned char>(byte) & ((1u << bitsPerByte) - 1));
    return value;
}

bool isSyncsafe(std::string_view bytes) {
    return std::none_of(bytes.begin(), bytes.end(), [](char b) { return b & 0x80; });
}

// A frame as it stands in the tag, before it is turned into its ID3v2.3 form.
struct RawFrame {
    std::string_view id;
    std::uint16_t flags;
    std::string_view data;
};

struct Walk {
    std::vector<RawFrame> frames;
    std::size_t end = 0;     // where the frames end
    bool overran = false;    // a frame claimed more than the tag holds
    bool unsafeSize = false; // a size of four 7-bit bytes had a high bit set
};

// Frames follow each other until the tag ends or a frame ID does not begin with a capital letter
// (padding, or garbage). A frame that claims more than the tag holds keeps what is there.
Walk walkFrames(std::string_view body, std::size_t start, int version, bool syncsafeSizes) {
    const std::size_t idSize = version == 2 ? 3 : 4;
    const std::size_t headerSize = version == 2 ? 6 : 10;
    Walk walk;
    std::size_t at = start;
    while (at + headerSize <= body.size() && body[at] >= 'A' && body[at] <= 'Z') {
        const std::string_view sizeBytes = body.substr(at + idSize, version == 2 ? 3 : 4);
        walk.unsafeSize = walk.unsafeSize || (syncsafeSizes && !isSyncsafe(sizeBytes));
        const std::size_t size = number(sizeBytes, syncsafeSizes ? 7 : 8);
        const std::uint16_t flags =
            version == 2 ? 0 : std::uint16_t(number(body.substr(at + 8, 2), 8));
        const std::size_t dataStart = at + headerSize;
        walk.overran = size > body.size() - dataStart;
        walk.frames.push_back({body.substr(at, idSize), flags, body.substr(dataStart, size)});
        at = walk.overran ? body.size() : dataStart + size;
    }
    walk.end = at;
    return walk;
}

// ID3v2.4 wants sizes of four 7-bit bytes, but some writers put plain 32-bit ones: the reading
// that walks the tag without overrunning it, or that finds more frames, is the writer's.
Walk walkVersion4(std::string_view body, std::size_t start) {
    Walk syncsafe = walkFrames(body, start, 4, true);
    if (!syncsafe.overran && !syncsafe.unsafeSize)
        return syncsafe;
    Walk plain = walkFrames(body, start, 4, false);
    if (plain.frames.size() > syncsafe.frames.size() || (!plain.overran && syncsafe.overran))
        return plain;
    return syncsafe;
}

// Where the frames begin, after the extended header if there is one; nothing when that header
// does not fit the tag.
std::optional<std::size_t> framesStart(std::string_view body, int version, std::uint8_t flags) {
    if (version == 2 || !(flags & ExtendedHeader))
        return 0;
    if (body.size() < 4)
        return std::nullopt;
    // ID3v2.3 counts the header without its size bytes; ID3v2.4 with them, in 7-bit bytes.
    const std::size_t size =
        version == 3 ? number(body.substr(0, 4), 8) + 4 : number(body.substr(0, 4), 7);
    if ((version == 4 && !isSyncsafe(body.substr(0, 4))) || size < 6 || size > body.size())
        return std::nullopt;
    return size;
}

bool isPadding(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char b) { return b == 0; });
}

// Where the frames embedded in a chapter (CHAP) or a table of contents (CTOC) begin: after the
// element ID, and the times of a chapter or the child IDs of a table.
std::optional<std::size_t> embeddedStart(std::string_view id, std::string_view content) {
    const std::size_t element = content.find('\0');
    if (element == std::string_view::npos)
        return std::nullopt;
    std::size_t at = element + 1;
    if (id == "CHAP")
        return at + 16 <= content.size() ? std::optional(at + 16) : std::nullopt;
    if (at + 2 > content.size())
        return std::nullopt;
    const unsigned children = static_cast<unsigned char>(content[at + 1]);
    at += 2;
    for (unsigned i = 0; i < children; ++i) {
        const std::size_t end = content.find('\0', at);
        if (end == std::string_view::npos)
            return std::nullopt;
        at = end + 1;
    }
    return at;
}

// Chapters and tables of contents hold frames of their own, which take the ID3v2.3 form as well
// (one level deep: what a chapter's own frames embed is kept as it is).
void upgradeEmbeddedFrames(Id3v2Frame& frame) {
    const std::string_view content = frame.content();
    const auto start = embeddedStart(frame.id, content);
    if (!start)
        return;
    const Walk walk = walkVersion4(content, *start);
    std::string converted(content.substr(0, *start));
    for (const RawFrame& raw : walk.frames)
        converted += Id3v2Upgrade::fromVersion4(raw.id, raw.flags, raw.data, false).render();
    converted += content.substr(walk.end);
    frame.data = frame.data.substr(0, frame.data.size() - content.size()) + converted;
}

Id3v2Frame upgradedVersion4(const RawFrame& raw, bool unsynchronised) {
    Id3v2Frame frame = Id3v2Upgrade::fromVersion4(raw.id, raw.flags, raw.data, unsynchronised);
    if ((frame.id == "CHAP" || frame.id == "CTOC") && frame.readable())
        upgradeEmbeddedFrames(frame);
    return frame;
}

} // namespace

Id3v2Tag parseId3v2(std::string_view header, std::string body, FrameFilter wanted) {
    Id3v2Tag tag;
    const int version = byteAt(header, 3);
    const auto flags = static_cast<std::uint8_t>(byteAt(header, 5));
    if (version < 2 || version > 4 || (version == 2 && (flags & ExtendedHeader))) {
        tag.understood = false;
        return tag;
    }
    // ID3v2.4 unsynchronises frame by frame; the older versions the whole tag.
    if (version < 4 && (flags & Unsynchronised))
        body = Id3v2Upgrade::resynchronised(body);
    const auto start = framesStart(body, version, flags);
    if (!start) {
        tag.understood = false;
        return tag;
    }
    const Walk walk =
        version == 4 ? walkVersion4(body, *start) : walkFrames(body, *start, version, false);
    tag.frames.reserve(walk.frames.size());
    for (const RawFrame& raw : walk.frames) {
        const std::string id =
            version == 2 ? Id3v2Upgrade::version3Name(raw.id) : std::string(raw.id);
        if (wanted && !wanted(id))
            tag.frames.push_back({id, 0, {}});
        else if (version == 2)
            tag.frames.push_back(Id3v2Upgrade::fromVersion2(raw.id, raw.data));
        else if (version == 4)
            tag.frames.push_back(upgradedVersion4(raw, flags & Unsynchronised));
        else
            tag.frames.push_back({id, raw.flags, std::string(raw.data)});
    }
    if (version == 4)
        Id3v2Upgrade::renameVersion4Frames(tag.frames);
    const std::string_view rest = std::string_view(body).substr(walk.end);
    if (!isPadding(rest))
        tag.rest = rest;
    return tag;
}
