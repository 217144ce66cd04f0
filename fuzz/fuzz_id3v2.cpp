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

// An input whose first byte is odd gets a well-formed ID3v2.3 header around the rest, so that
// the fuzzer reaches the frames at once instead of first having to find the header.
std::string withHeader(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.empty() || (bytes[0] & 1) == 0)
        return bytes;
    const std::size_t frames = std::min<std::size_t>(bytes[0] & 0xFE, bytes.size() - 1);
    std::string header = "ID3\x03";
    header += std::string(2, '\0');
    for (int shift = 21; shift >= 0; shift -= 7)
        header += char((frames >> shift) & 0x7F);
    return header + bytes.substr(1);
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
