#include "lists/ListLine.h"

#include "tags/TID3v1.h"
#include "tags/TagText.h"
#include "text/Utf8.h"

#include <algorithm>

namespace {

// A byte that starts no well-formed character counts as one character of its own.
std::size_t characterLength(std::string_view s, std::size_t i) {
    // Most of a line is ASCII, and sorting cuts a hundred thousand lines apart.
    if (static_cast<unsigned char>(s[i]) < 0x80)
        return 1;
    return std::max<std::size_t>(Utf8::validLength(s, i), 1);
}

// Byte offset just past the first `count` characters (or the end of s).
std::size_t skipCharacters(std::string_view s, int count) {
    std::size_t i = 0;
    for (int n = 0; n < count && i < s.size(); ++n)
        i += characterLength(s, i);
    return i;
}

bool isAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Tag text to label text. A NUL would cut the item short and a CR or LF would split the line in
// its list file, so they become blanks.
std::string labelText(std::string_view tagText) {
    std::string text(tagText);
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\0' || c == '\r' || c == '\n'; }, ' ');
    // ASCII reads the same in both sets; most tags are, and a load converts thousands of them.
    return isAscii(text) ? text : TagText::toUtf8(text);
}

std::string withoutTrailingSpaces(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string labelOf(const std::string& path, TID3v1& tag) {
    tag.LoadTag(path);
    if (tag.Exists()) {
        const std::string artist = withoutTrailingSpaces(labelText(tag.Artist()));
        const std::string title = labelText(tag.Title());
        if (!artist.empty())
            return artist + ": " + title;
        if (!title.empty())
            return title;
    }
    return path.substr(path.rfind('/') + 1);
}

// The label cut or padded to exactly LabelWidth characters, then the path.
std::string lineOf(std::string label, const std::string& path) {
    int characters = 0;
    std::size_t end = 0;
    std::size_t validEnd = 0;
    while (characters < LabelWidth && end < label.size()) {
        const std::size_t valid = Utf8::validLength(label, end);
        end += std::max<std::size_t>(valid, 1);
        if (valid > 0)
            validEnd = end;
        ++characters;
    }
    label.resize(end);
    label.reserve(end + static_cast<std::size_t>(LabelWidth - characters) + path.size());
    // A full field is followed directly by the path; trailing bytes that start no complete
    // character could join with the path's first bytes when the line is read back.
    if (characters == LabelWidth)
        std::fill(label.begin() + static_cast<std::ptrdiff_t>(validEnd), label.end(), ' ');
    label.append(static_cast<std::size_t>(LabelWidth - characters), ' ');
    return label += path;
}

} // namespace

std::string MakeListLine(const std::string& path, TID3v1& tag) {
    return lineOf(labelOf(path, tag), path);
}

std::size_t LabelFieldBytes(std::string_view line) {
    return skipCharacters(line, LabelWidth);
}

std::string LinePath(std::string_view line) {
    return std::string(line.substr(LabelFieldBytes(line)));
}

std::string LineLabel(std::string_view line) {
    return withoutTrailingSpaces(std::string(line.substr(0, LabelFieldBytes(line))));
}
