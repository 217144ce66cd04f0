#pragma once

#include <string>
#include <string_view>

// One iconv conversion, opened once and used for any number of texts (opening one costs far
// more than converting a tag's text). Not for sharing between threads.
class Converter {
public:
    // replacement: put in place of each input unit of skipBytes bytes the source garbles.
    Converter(const char* to, const char* from, std::string replacement, std::size_t skipBytes);
    ~Converter();
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // An incomplete character at the very end (a cut-off text) is dropped.
    std::string convert(std::string_view text) const;

private:
    void* cd_;
    std::string replacement_;
    std::size_t skipBytes_;
};
