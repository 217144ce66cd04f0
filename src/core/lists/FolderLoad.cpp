#include "lists/FolderLoad.h"

#include "lists/FolderScan.h"
#include "lists/ListLine.h"
#include "tags/TID3v1.h"

std::vector<std::string> LoadFolderLines(const std::string& folder, std::string_view mask) {
    std::vector<std::string> lines;
    ScanFolder(lines, folder, mask);
    TID3v1 tag;
    for (std::string& entry : lines)
        entry = MakeListLine(entry, tag);
    return lines;
}
