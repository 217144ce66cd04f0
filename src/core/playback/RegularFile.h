#pragma once

#include <string>

// Whether a file can be handed to the player: 0 for a readable regular file, else the error number
// (EINVAL: not a regular file). Never blocks, also not on a FIFO or a device.
int regularFileError(const std::string& path);
