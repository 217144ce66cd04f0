#pragma once

#include <string>
#include <string_view>
#include <vector>

// The list lines of every file below folder whose name matches mask, in scan order: the work of
// a folder load between the folder picker and the full list.
std::vector<std::string> LoadFolderLines(const std::string& folder, std::string_view mask);
