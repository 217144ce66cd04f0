#include "lists/ListFile.h"
#include "lists/ListLine.h"

#include <cstdint>
#include <cstdlib>

// Any file content gives lines without breaks or NULs that survive a save and a reload, and
// every line comes apart into a label and a path at its two ends.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines =
        ParseListLines(std::string_view(reinterpret_cast<const char*>(data), size));
    std::string saved;
    for (const std::string& line : lines) {
        if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            std::abort();
        const std::string label = LineLabel(line);
        const std::string path = LinePath(line);
        if (!line.starts_with(label) || !line.ends_with(path) ||
            label.size() + path.size() > line.size())
            std::abort();
        saved += line + "\r\n";
    }
    if (ParseListLines(saved) != lines)
        std::abort();
    return 0;
}
