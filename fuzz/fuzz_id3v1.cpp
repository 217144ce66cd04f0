/*
 * Fuzzes ID3v1 reading: every load must succeed, the tag must exist exactly when the last 128
 * bytes start with TAG, and the fields must stay within their limits.
 */
#include "FuzzFile.h"
#include "tags/TID3v1.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TID3v1 tag;
    if (!tag.LoadTag(fuzzFile(data, size)))
        __builtin_trap();
    if (tag.Exists() !=
        (size >= 128 &&
         std::string_view(reinterpret_cast<const char*>(data) + size - 128, 3) == "TAG"))
        __builtin_trap();
    if (tag.Title().size() > 30 || tag.Comment().size() > 30 || tag.Year().size() > 4 ||
        (tag.VersionID() == 1 && tag.Track() != 0) || tag.Genre().empty() != (tag.GenreID() > 147))
        __builtin_trap();
    return 0;
}
