#pragma once

#include "copy/CopyFileTo.h"

#include <atomic>
#include <cstdint>
#include <string>

// Copies one file at a time on a thread of its own while the window events go on, so that the
// windows keep painting and answering through a large file.
class BackgroundCopy {
public:
    // Returns once the file is copied, failed or given up, having run window events meanwhile.
    CopyResult run(const std::string& source, const std::string& targetFolder);
    // Bytes of the file under way copied so far; 0 between files.
    std::int64_t copied() const { return copied_.load(std::memory_order_relaxed); }
    // The file under way is given up (nothing of it stays) and no further one is started.
    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }

private:
    std::atomic<std::int64_t> copied_{0};
    std::atomic<bool> stopped_{false};
};
