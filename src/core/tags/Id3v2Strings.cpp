#include "tags/Id3v2Strings.h"

#include "text/Unicode.h"
#include "text/Utf8.h"

namespace {

// Layouts of the frames that hold texts, one letter a field:
//   e  text encoding        l  ISO-8859-1 string with its NUL     t  string with its terminator
//   T  strings to the end   V  values to the end, joined by "/"   b  bytes to the end
//   G  genres to the end, joined as ID3v2.3 writes them
//   S  synchronised texts to the end (string and 4-byte time stamp, repeated)
//   1 3 8  that many bytes as they are
std::string_view layoutOf(std::string_view id) {
    if (id == "TXXX")
        return "etV";
    if (id == "IPLS" || id == "TIPL" || id == "TMCL")
        return "eT";
    if (id == "TCON")
        return "eG";
    if (id.starts_with('T'))
        return "eV";
    if (id == "WXXX")
        return "etb";
    if (id == "COMM" || id == "USLT")
        return "e3tT";
    if (id == "APIC")
        return "el1tb";
    if (id == "GEOB")
        return "elttb";
    if (id == "USER")
        return "e3T";
    if (id == "SYLT")
        return "e311tS";
    if (id == "OWNE")
        return "el8T";
    if (id == "COMR")
        return "el8l1ttlb";
    return {};
}

// One field of a frame: bytes kept as they are, or strings to write in another encoding.
struct Field {
    std::string bytes;
    std::vector<std::string> strings;
    bool isText = false;
    bool terminated = false;
};

std::string joined(const std::vector<std::string>& values) {
    std::string all;
    for (std::size_t i = 0; i < values.size(); ++i)
        all += (i > 0 ? "/" : "") + values[i];
    return all;
}

// ID3v2.4 lists genre numbers ("17", also "(17)") and the remix and cover marks as values of
// their own; ID3v2.3 writes them in brackets in front of the genre's text.
std::string joinedGenres(const std::vector<std::string>& values) {
    std::string numbers;
    std::vector<std::string> texts;
    for (const std::string& value : values) {
        std::string_view inner = value;
        if (inner.size() > 2 && inner.front() == '(' && inner.back() == ')')
            inner = inner.substr(1, inner.size() - 2);
        const bool number =
            !inner.empty() && inner.find_first_not_of("0123456789") == std::string_view::npos;
        if (number || inner == "RX" || inner == "CR")
            numbers.append("(").append(inner).append(")");
        else
            texts.push_back(value);
    }
    return numbers + joined(texts);
}

class Reader {
public:
    Reader(std::string_view fields, std::uint8_t encoding) : rest_(fields), encoding_(encoding) {}

    bool atEnd() const { return rest_.empty(); }

    std::optional<Field> bytes(std::size_t count) {
        if (rest_.size() < count)
            return std::nullopt;
        Field field;
        field.bytes = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return field;
    }

    std::optional<Field> latin1() {
        const std::size_t end = rest_.find('\0');
        return end == std::string_view::npos ? std::nullopt : bytes(end + 1);
    }

    std::optional<Field> string() {
        const std::size_t end = Id3v2Strings::stringEnd(rest_, encoding_);
        if (end == rest_.size())
            return std::nullopt;
        Field field{
            {}, {joined(Id3v2Strings::decodeAll(rest_.substr(0, end), encoding_))}, true, true};
        rest_.remove_prefix(end + Id3v2Strings::terminatorSize(encoding_));
        return field;
    }

    // Several values become one as the code says: 'V' joined by "/", 'G' as genres.
    Field strings(char code) {
        Field field{{}, Id3v2Strings::decodeAll(rest_, encoding_), true, false};
        if (code != 'T' && field.strings.size() > 1)
            field.strings = {code == 'G' ? joinedGenres(field.strings) : joined(field.strings)};
        rest_ = {};
        return field;
    }

    Field rest() {
        Field field;
        field.bytes = rest_;
        rest_ = {};
        return field;
    }

private:
    std::string_view rest_;
    std::uint8_t encoding_;
};

// Synchronised texts: a string and its 4-byte time stamp, to the end.
bool readTimedTexts(Reader& reader, std::vector<Field>& fields) {
    while (!reader.atEnd()) {
        auto text = reader.string();
        auto stamp = text ? reader.bytes(4) : std::nullopt;
        if (!stamp)
            return false;
        fields.push_back(std::move(*text));
        fields.push_back(std::move(*stamp));
    }
    return true;
}

std::optional<Field> readField(char code, Reader& reader) {
    if (code >= '1' && code <= '9')
        return reader.bytes(std::size_t(code - '0'));
    if (code == 'l')
        return reader.latin1();
    if (code == 't')
        return reader.string();
    if (code == 'T' || code == 'V' || code == 'G')
        return reader.strings(code);
    return reader.rest();
}

std::optional<std::vector<Field>> parse(std::string_view layout, std::string_view content) {
    const auto encoding = static_cast<std::uint8_t>(content[0]);
    Reader reader(content.substr(1), encoding);
    std::vector<Field> fields;
    for (const char code : layout.substr(1)) {
        if (code == 'S') {
            if (!readTimedTexts(reader, fields))
                return std::nullopt;
        } else if (auto field = readField(code, reader)) {
            fields.push_back(std::move(*field));
        } else {
            return std::nullopt;
        }
    }
    return fields;
}

bool hasJoinedValues(std::string_view layout, std::string_view content) {
    if (layout.find_first_of("VG") == std::string_view::npos)
        return false;
    const auto encoding = static_cast<std::uint8_t>(content[0]);
    // The values are the last field: more than one when a terminator stands before the end.
    std::string_view values = content.substr(1);
    if (layout == "etV")
        values.remove_prefix(std::min(values.size(), Id3v2Strings::stringEnd(values, encoding) +
                                                         Id3v2Strings::terminatorSize(encoding)));
    return Id3v2Strings::decodeAll(values, encoding).size() > 1;
}

} // namespace

namespace Id3v2Strings {

std::size_t terminatorSize(std::uint8_t encoding) {
    return encoding == 1 || encoding == 2 ? 2 : 1;
}

std::size_t stringEnd(std::string_view data, std::uint8_t encoding) {
    if (terminatorSize(encoding) == 1) {
        const std::size_t nul = data.find('\0');
        return nul == std::string_view::npos ? data.size() : nul;
    }
    for (std::size_t i = 0; i + 1 < data.size(); i += 2)
        if (data[i] == 0 && data[i + 1] == 0)
            return i;
    return data.size();
}

std::vector<std::string> decodeAll(std::string_view data, std::uint8_t encoding) {
    std::vector<std::string> strings;
    while (!data.empty()) {
        const std::size_t end = stringEnd(data, encoding);
        const std::string_view piece = data.substr(0, end);
        if (encoding == 0)
            strings.push_back(Unicode::latin1ToUtf8(piece));
        else if (encoding == 3)
            strings.emplace_back(piece);
        else
            strings.push_back(Unicode::utf16ToUtf8(piece));
        data.remove_prefix(std::min(data.size(), end + terminatorSize(encoding)));
    }
    return strings;
}

std::string encodeAll(const std::vector<std::string>& utf8, std::uint8_t encoding) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (i > 0)
            out += std::string(terminatorSize(encoding), '\0');
        if (encoding == 1 || encoding == 2)
            out += Unicode::utf8ToUtf16(utf8[i]);
        else if (encoding == 3)
            out += utf8[i];
        else
            for (std::size_t at = 0; at < utf8[i].size();) {
                const std::size_t length = Utf8::validLength(utf8[i], at);
                out += length > 0 ? char(Utf8::decode(utf8[i], at)) : '?';
                at += std::max<std::size_t>(length, 1);
            }
    }
    return out;
}

std::optional<std::string> fromVersion4(std::string_view id, std::string_view content) {
    const std::string_view layout = layoutOf(id);
    if (layout.empty() || content.empty() || static_cast<unsigned char>(content[0]) > 3)
        return std::nullopt;
    const auto source = static_cast<std::uint8_t>(content[0]);
    if (source < 2 && !hasJoinedValues(layout, content))
        return std::nullopt;
    const auto fields = parse(layout, content);
    if (!fields)
        return std::nullopt;
    const std::uint8_t target = source == 0 ? 0 : 1;
    std::string out(1, char(target));
    for (const Field& field : *fields) {
        if (!field.isText) {
            out += field.bytes;
            continue;
        }
        out += encodeAll(field.strings, target);
        if (field.terminated)
            out += std::string(terminatorSize(target), '\0');
    }
    return out;
}

} // namespace Id3v2Strings
