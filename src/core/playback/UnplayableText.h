#pragma once

#include <string>

// The message that a song cannot be played, naming the file and why (UTF-8, Hungarian).
std::string unplayableText(const std::string& path, const std::string& reason);
