#pragma once

#include <string>

// Copies source into targetFolder (ending in "/") under its own file name; true when every step
// succeeded. A failure never leaves a truncated file or destroys an existing one.
bool CopyFileTo(const std::string& source, const std::string& targetFolder);
