#include "FuzzFile.h"
#include "tags/TID3v2.h"

#include <algorithm>

namespace {

bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

// No frame keeps more than its 250-byte buffer (an encoding byte above 0x20 counts as text),
// and the trimmed texts have no blank ends.
bool isFieldText(const std::string& text, bool trimmed) {
    if (text.size() > 250)
        return false;
    return !trimmed || text.empty() || (!isBlank(text.front()) && !isBlank(text.back()));
}

// An input that does not start with a tag header gets one made from its first two bytes
// (version 2, 3 or 4 and the flags), so that the fuzzer reaches the frames of every version at
// once instead of first having to find a header. Inputs that start with "ID3" are whole files.
std::string withHeader(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.size() < 2 || bytes.starts_with("ID3"))
        return bytes;
    const char version = char(2 + static_cast<unsigned char>(bytes[0]) % 3);
    const char flags = bytes[1];
    const std::size_t frames = bytes.size() - 2;
    std::string header = "ID3";
    header += version;
    header += '\0';
    header += flags;
    for (int shift = 21; shift >= 0; shift -= 7)
        header += char((frames >> shift) & 0x7F);
    return header + bytes.substr(2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content = withHeader(data, size);
    TID3v2 tag;
    const bool loaded = tag.LoadTag(fuzzFile(content.data(), content.size()));
    if (loaded != (content.size() >= 10) || (tag.Size() != 0 && tag.Size() < 10) ||
        tag.Size() > std::int64_t(content.size()))
        __builtin_trap();
    for (const std::string* text :
         {&tag.Title(), &tag.Artist(), &tag.Album(), &tag.Year(), &tag.Comment(), &tag.Composer(),
          &tag.Encoder(), &tag.Copyright(), &tag.Language(), &tag.URL()})
        if (!isFieldText(*text, true))
            __builtin_trap();
    if (!isFieldText(tag.Genre(), false))
        __builtin_trap();
    return 0;
}
