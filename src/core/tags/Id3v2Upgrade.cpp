/*
 * Turns the frames of ID3v2.2 and ID3v2.4 tags into the ID3v2.3 layout. fromVersion2 renames a
 * three-letter ID through the name table and rewrites only a picture's image format. fromVersion4
 * strips the extra bytes that ID3v2.4 frame flags add, undoes unsynchronisation, moves the flags
 * to their ID3v2.3 bits and lets Id3v2Strings rewrite the text. Once a whole tag's frames are
 * converted, renameVersion4Frames works on the full list, because each rename first checks whether
 * the ID3v2.3 frame already exists.
 */
#include "tags/Id3v2Upgrade.h"

#include "tags/Id3v2Strings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <regex>

namespace {

// ID3v2.2's three-letter frames and their ID3v2.3 names.
constexpr std::array<std::pair<std::string_view, std::string_view>, 69> Version2Names = {{
    {"BUF", "RBUF"},
    {"CNT", "PCNT"},
    {"COM", "COMM"},
    {"CRA", "AENC"},
    {"ETC", "ETCO"},
    {"EQU", "EQUA"},
    {"GEO", "GEOB"},
    {"IPL", "IPLS"},
    {"LNK", "LINK"},
    {"MCI", "MCDI"},
    {"MLL", "MLLT"},
    {"PIC", "APIC"},
    {"POP", "POPM"},
    {"REV", "RVRB"},
    {"RVA", "RVAD"},
    {"SLT", "SYLT"},
    {"STC", "SYTC"},
    {"TAL", "TALB"},
    {"TBP", "TBPM"},
    {"TCM", "TCOM"},
    {"TCO", "TCON"},
    {"TCR", "TCOP"},
    {"TDA", "TDAT"},
    {"TDY", "TDLY"},
    {"TEN", "TENC"},
    {"TFT", "TFLT"},
    {"TIM", "TIME"},
    {"TKE", "TKEY"},
    {"TLA", "TLAN"},
    {"TLE", "TLEN"},
    {"TMT", "TMED"},
    {"TOA", "TOPE"},
    {"TOF", "TOFN"},
    {"TOL", "TOLY"},
    {"TOR", "TORY"},
    {"TOT", "TOAL"},
    {"TP1", "TPE1"},
    {"TP2", "TPE2"},
    {"TP3", "TPE3"},
    {"TP4", "TPE4"},
    {"TPA", "TPOS"},
    {"TPB", "TPUB"},
    {"TRC", "TSRC"},
    {"TRD", "TRDA"},
    {"TRK", "TRCK"},
    {"TSI", "TSIZ"},
    {"TSS", "TSSE"},
    {"TT1", "TIT1"},
    {"TT2", "TIT2"},
    {"TT3", "TIT3"},
    {"TXT", "TEXT"},
    {"TXX", "TXXX"},
    {"TYE", "TYER"},
    {"UFI", "UFID"},
    {"ULT", "USLT"},
    {"WAF", "WOAF"},
    {"WAR", "WOAR"},
    {"WAS", "WOAS"},
    {"WCM", "WCOM"},
    {"WCP", "WCOP"},
    {"WPB", "WPUB"},
    {"WXX", "WXXX"},
    // Written by iTunes and read by every player.
    {"TCP", "TCMP"},
    {"TS2", "TSO2"},
    {"TSA", "TSOA"},
    {"TSC", "TSOC"},
    {"TSP", "TSOP"},
    {"TST", "TSOT"},
    {"WFD", "WFED"},
}};

// Lower-cases the three-letter format, so "PNG" gives "image/png" and "JPG" gives "image/jpeg";
// the format "-->" is returned as it is, without the "image/" prefix.
std::string mimeTypeOf(std::string_view format) {
    std::string lower(format);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (lower == "jpg")
        return "image/jpeg";
    if (lower == "-->")
        return lower;
    return "image/" + lower;
}

// ID3v2.2's picture (encoding, 3-letter image format, type...) as ID3v2.3's (encoding, MIME type
// with its NUL, type...).
std::string pictureData(std::string_view data) {
    // Fewer than 5 bytes cannot hold an encoding byte, a three-letter format and a picture type,
    // so the data is kept unchanged.
    if (data.size() < 5)
        return std::string(data);
    // For example, encoding byte, "PNG", type byte and picture bytes become encoding byte,
    // "image/png", NUL, type byte and picture bytes.
    return std::string(data.substr(0, 1)) + mimeTypeOf(data.substr(1, 3)) + '\0' +
           std::string(data.substr(4));
}

// Reads only the first four bytes, 7 bits each: 00 00 02 01 gives 2 * 128 + 1 = 257. fromVersion4
// calls it only after checking that these four bytes are there.
std::uint32_t syncsafe(std::string_view bytes) {
    std::uint32_t value = 0;
    for (const char byte : bytes.substr(0, 4))
        value = (value << 7) | (static_cast<unsigned char>(byte) & 0x7F);
    return value;
}

// ID3v2.3 stores a compressed frame's size as a plain 32-bit big-endian number, so 257 becomes 00
// 00 01 01.
std::string bigEndian(std::uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// Returns the first frame with the ID, or end when there is none.
std::vector<Id3v2Frame>::iterator findFrame(std::vector<Id3v2Frame>& frames, std::string_view id) {
    return std::find_if(frames.begin(), frames.end(),
                        [&](const Id3v2Frame& f) { return f.id == id; });
}

bool hasFrame(std::vector<Id3v2Frame>& frames, std::string_view id) {
    return findFrame(frames, id) != frames.end();
}

// Encoding byte 0 (ISO-8859-1) with no terminator; the texts passed here are digits taken from a
// time stamp.
Id3v2Frame textFrame(std::string id, std::string text) {
    return {std::move(id), 0, '\0' + std::move(text)};
}

// A time stamp of ID3v2.4: yyyy[-MM[-dd[THH[:mm[:ss]]]]], as its parts.
std::optional<std::smatch> timeStamp(const Id3v2Frame& frame, std::string& text) {
    // A frame that is not readable, or has no encoding byte, is left alone.
    if (!frame.readable() || frame.content().empty())
        return std::nullopt;
    const auto encoding = static_cast<std::uint8_t>(frame.content()[0]);
    const auto values = Id3v2Strings::decodeAll(frame.content().substr(1), encoding);
    // A frame with no value or with several values is not a single time stamp.
    if (values.size() != 1)
        return std::nullopt;
    // The match holds iterators into text, so text is the caller's string and must outlive the
    // returned parts.
    text = values[0];
    // Groups 1 to 6 are year, month, day, hour, minute and second; for "yyyy-MM-ddTHH:mm", groups
    // 1 to 5 match and group 6 does not.
    static const std::regex pattern(
        R"((\d{4})(?:-(\d{2})(?:-(\d{2})(?:T(\d{2})(?::(\d{2})(?::(\d{2}))?)?)?)?)?)");
    std::smatch parts;
    if (!std::regex_match(text, parts, pattern))
        return std::nullopt;
    return parts;
}

// TDRC becomes TYER, with TDAT (ddMM) and TIME (HHmm) where the stamp has them; TDOR becomes TORY.
void renameTimeStamp(std::vector<Id3v2Frame>& frames, std::string_view id, bool withDate) {
    const auto found = findFrame(frames, id);
    std::string text;
    const auto parts = found == frames.end() ? std::nullopt : timeStamp(*found, text);
    const std::string_view year = withDate ? "TYER" : "TORY";
    // When the year frame already exists, the ID3v2.4 frame is kept as it is.
    if (!parts || hasFrame(frames, year))
        return;
    std::vector<Id3v2Frame> renamed = {textFrame(std::string(year), (*parts)[1])};
    // TDAT is day then month, so group 3 comes before group 2.
    if (withDate && (*parts)[3].matched && !hasFrame(frames, "TDAT"))
        renamed.push_back(textFrame("TDAT", (*parts)[3].str() + (*parts)[2].str()));
    // TIME needs both hours and minutes; a stamp that ends at the hour gives no TIME.
    if (withDate && (*parts)[5].matched && !hasFrame(frames, "TIME"))
        renamed.push_back(textFrame("TIME", (*parts)[4].str() + (*parts)[5].str()));
    // The new frames take the old frame's place, so the order of the other frames is kept.
    const auto at = frames.erase(findFrame(frames, id));
    frames.insert(at, renamed.begin(), renamed.end());
}

// TIPL (involved people) and TMCL (musicians) become the one people list of ID3v2.3.
void renamePeopleLists(std::vector<Id3v2Frame>& frames) {
    // An existing IPLS wins, and TIPL and TMCL are kept as they are.
    if (hasFrame(frames, "IPLS"))
        return;
    std::vector<std::string> people;
    std::uint8_t encoding = 0;
    std::vector<Id3v2Frame>::iterator first = frames.end();
    // The first readable list is replaced in place and each later one is erased, so their values
    // end up in one frame. For example, TIPL with two strings and TMCL with two strings give an
    // IPLS with four.
    for (auto it = frames.begin(); it != frames.end();) {
        if ((it->id != "TIPL" && it->id != "TMCL") || !it->readable() || it->content().empty()) {
            ++it;
            continue;
        }
        const auto source = static_cast<std::uint8_t>(it->content()[0]);
        const auto list = Id3v2Strings::decodeAll(it->content().substr(1), source);
        people.insert(people.end(), list.begin(), list.end());
        // The result stays ISO-8859-1 only when every source is; any other source gives 1 (UTF-16
        // with a byte-order mark).
        encoding = std::max<std::uint8_t>(encoding, source == 0 ? 0 : 1);
        if (first == frames.end()) {
            first = it++;
        } else {
            // first is kept as an index across the erase and taken again from the vector
            // afterwards.
            const auto offset = first - frames.begin();
            it = frames.erase(it);
            first = frames.begin() + offset;
        }
    }
    // When no readable list was found, the frames are not changed.
    if (first != frames.end())
        *first = {"IPLS", 0, char(encoding) + Id3v2Strings::encodeAll(people, encoding)};
}

} // namespace

namespace Id3v2Upgrade {

// A frame ID3v2.3 has no name for keeps its letters behind the "X" of experimental frames, so
// that ID3v2.3 readers pass over it.
std::string version3Name(std::string_view id) {
    // Linear search of the table: "TT2" gives "TIT2", and an unlisted "ABC" gives "XABC".
    for (const auto& [old, name] : Version2Names)
        if (old == id)
            return std::string(name);
    return std::string("X").append(id);
}

// Only a picture's data changes; every frame gets flags 0.
Id3v2Frame fromVersion2(std::string_view id, std::string_view data) {
    const std::string name = version3Name(id);
    return {name, 0, name == "APIC" ? pictureData(data) : std::string(data)};
}

Id3v2Frame fromVersion4(std::string_view id, std::uint16_t flags, std::string_view data,
                        bool unsynchronised) {
    // ID3v2.4 format flags: grouping 0x40, compression 0x08, encryption 0x04, unsynchronisation
    // 0x02, data length indicator 0x01.
    const bool grouped = flags & 0x0040;
    const bool compressed = flags & 0x0008;
    const bool encrypted = flags & 0x0004;
    const bool lengthGiven = flags & 0x0001;
    const std::size_t added =
        (grouped ? 1 : 0) + (encrypted ? 1 : 0) + (compressed || lengthGiven ? 4 : 0);
    // Flags whose added bytes are not there describe nothing: the data is kept as it stands.
    if (data.size() < added)
        return {std::string(id), 0, std::string(data)};
    // The added bytes are taken in ID3v2.4's order: group byte, encryption method, four-byte
    // length.
    const std::string group(data.substr(0, grouped ? 1 : 0));
    data.remove_prefix(group.size());
    const std::string method(data.substr(0, encrypted ? 1 : 0));
    data.remove_prefix(method.size());
    // A length given without compression has no place in ID3v2.3 and is read only to be dropped.
    const std::uint32_t length = compressed || lengthGiven ? syncsafe(data) : 0;
    data.remove_prefix(compressed || lengthGiven ? 4 : 0);
    // Unsynchronisation is undone when either the frame's own flag or the tag's flag says so.
    const std::string content =
        (flags & 0x0002) || unsynchronised ? resynchronised(data) : std::string(data);

    // ID3v2.4's status bits 0x7000 move one bit up to ID3v2.3's 0xE000, so 0x4000 becomes 0x8000;
    // format flags are set again below.
    Id3v2Frame frame{std::string(id), std::uint16_t((flags & 0x7000) << 1), {}};
    // ID3v2.3 puts the decompressed size first, then the encryption method, then the group byte;
    // the appends follow that order.
    if (compressed) {
        frame.flags |= Id3v2Frame::Compressed;
        frame.data += bigEndian(length);
    }
    if (encrypted) {
        frame.flags |= Id3v2Frame::Encrypted;
        frame.data += method;
    }
    if (grouped) {
        frame.flags |= Id3v2Frame::Grouped;
        frame.data += group;
    }
    // Text is rewritten only for readable frames, and only when Id3v2Strings finds something to
    // change; otherwise the content is kept.
    const auto converted =
        frame.readable() ? Id3v2Strings::fromVersion4(id, content) : std::nullopt;
    frame.data += converted.value_or(content);
    return frame;
}

// The recording time is renamed first, then the original release time, then the people lists.
void renameVersion4Frames(std::vector<Id3v2Frame>& frames) {
    renameTimeStamp(frames, "TDRC", true);
    renameTimeStamp(frames, "TDOR", false);
    renamePeopleLists(frames);
}

// Only one zero after each 0xFF is dropped, and the skipped byte is not looked at again: FF 00 E0
// gives FF E0, FF 00 00 gives FF 00, and a final FF is kept.
std::string resynchronised(std::string_view data) {
    std::string out;
    out.reserve(data.size());
    for (std::size_t i = 0; i < data.size(); ++i) {
        out += data[i];
        if (data[i] == '\xFF' && i + 1 < data.size() && data[i + 1] == '\0')
            ++i;
    }
    return out;
}

} // namespace Id3v2Upgrade
