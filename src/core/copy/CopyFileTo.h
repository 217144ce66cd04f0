#pragma once

#include <cstdint>
#include <functional>
#include <string>

enum class CopyResult {
    Copied,
    Failed,         // errno tells why
    NotRegularFile, // a FIFO, a device, a folder: refused before anything waits on it
    SameFile,       // the target is the source itself (its own folder, or through a link)
    Stopped,        // progress asked to stop
};

// Hears how many bytes of the file are copied so far; returning false stops the copy.
using CopyProgress = std::function<bool(std::int64_t copied)>;

// Copies source into targetFolder (ending in "/") under its own file name. A failure or a stop
// never leaves a part of the file behind or destroys an existing one.
CopyResult CopyFileTo(const std::string& source, const std::string& targetFolder,
                      const CopyProgress& progress = {});

// Removes the part files that killed copies left in folder, and nothing else: only files named
// as the copy names them, of the user's own, that no running copy holds.
void removeLeftoverCopies(const std::string& folder);
