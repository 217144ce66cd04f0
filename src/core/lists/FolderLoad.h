#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The work of a folder load between the folder picker and the full list: the list lines of every
// file below a folder whose name matches the mask, in the order of the walk. The tags are read
// by a few threads while the walk goes on, since each file costs a trip to the disk when the
// cache is cold. Progress and cancel may be used from another thread while run() works.
class FolderLoad {
public:
    FolderLoad(std::string folder, std::string mask);

    // The lines, or nothing when cancelled.
    std::optional<std::vector<std::string>> run();
    void cancel() { cancelled_ = true; }

    std::size_t found() const { return found_; }
    std::size_t read() const { return read_; }
    // Files left out because their path holds a line break; known once the walk is done.
    std::size_t leftOut() const { return leftOut_; }

private:
    std::string folder_;
    std::string mask_;
    std::atomic<bool> cancelled_ = false;
    std::atomic<std::size_t> found_ = 0;
    std::atomic<std::size_t> read_ = 0;
    std::atomic<std::size_t> leftOut_ = 0;
};
