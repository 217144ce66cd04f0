#pragma once

#include <string>
#include <string_view>

// A scoped temporary folder for real files made in a test; removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + name
    std::string file(std::string_view name) const;
    // Writes a file (making its folders) and returns its full path.
    std::string write(std::string_view name, std::string_view bytes) const;
    static std::string read(const std::string& path);

private:
    std::string path_;
};
