#pragma once

#include <string>

// What a failed file operation's error number means, in Hungarian (UTF-8), for the messages that
// tell the user why a file could not be read or written.
std::string fileErrorText(int errorNumber);
