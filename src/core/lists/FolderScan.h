#pragma once

#include <string>
#include <string_view>
#include <vector>

// Appends the full path of every file below folder whose name matches mask ("*.Mp3", letter case
// ignored): a folder's own files first, then its subfolders depth first, in listing order.
void ScanFolder(std::vector<std::string>& list, const std::string& folder, std::string_view mask);
