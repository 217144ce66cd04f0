#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Takes the matching files of one folder, in listing order; returning false ends the walk.
using FolderFiles = std::function<bool(std::vector<std::string>&& files)>;

// Walks folder and every folder below it: a folder's own files first, then its subfolders depth
// first, in listing order. Pseudo file systems (proc, sysfs, devtmpfs and the like) are not
// entered. A file whose path holds a line break is left out, since a list file could not hold
// it; the result is how many were left out.
std::size_t WalkFolder(const std::string& folder, std::string_view mask, const FolderFiles& take);

// Appends the full path of every file below folder whose name matches mask ("*.Mp3", letter case
// ignored) in the order of WalkFolder; returns how many were left out.
std::size_t ScanFolder(std::vector<std::string>& list, const std::string& folder,
                       std::string_view mask);
