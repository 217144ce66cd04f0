// Saves and removes ID3v2 tags of fuzzed files: whatever the old tag holds, the audio after it
// never changes, a failed save changes nothing, and saving what was saved changes nothing.

#include "FuzzFile.h"
#include "tags/TID3v2.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Where the audio begins, read independently of the class: after the tag the header's size
// bytes give (taken whole), and after an ID3v2.4 footer when there is one.
std::size_t audioStart(const std::string& file) {
    if (file.size() < 10 || !file.starts_with("ID3"))
        return 0;
    const auto byte = [&](std::size_t i) {
        return std::size_t(static_cast<unsigned char>(file[i]));
    };
    const std::size_t size = (byte(6) << 21) + (byte(7) << 14) + (byte(8) << 7) + byte(9) + 10;
    if (size > file.size())
        return 0;
    const bool footer = file[3] == 4 && (file[5] & 0x10) && file.compare(size, 3, "3DI") == 0;
    return size + (footer ? 10 : 0);
}

void check(bool condition) {
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string original(reinterpret_cast<const char*>(data), size);
    const std::string& path = fuzzNamedFile(original.data(), original.size());
    const std::string audio = original.substr(audioStart(original));

    TID3v2 tag;
    tag.LoadTag(path);
    tag.SetTitle("Fuzzed");
    if (!tag.SaveTag(path)) {
        check(readAll(path) == original);
    } else {
        const std::string saved = readAll(path);
        check(saved.size() >= audio.size() && saved.ends_with(audio));
        TID3v2 again;
        check(again.LoadTag(path) && again.Title() == "Fuzzed");
        check(saved.substr(std::size_t(again.Size())) == audio);
        check(again.SaveTag(path) && readAll(path) == saved);
    }

    fuzzNamedFile(original.data(), original.size());
    if (TID3v2().RemoveTag(path))
        check(readAll(path) == audio);
    else
        check(readAll(path) == original);
    return 0;
}
