/*
 * Wraps an iconv handle that converts whole texts. Input the target cannot take is replaced by a
 * replacement string, and skipBytes of that input are skipped.
 */
#include "text/Converter.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {

iconv_t handle(void* cd) {
    return static_cast<iconv_t>(cd);
}

} // namespace

Converter::Converter(const char* to, const char* from, std::string replacement,
                     std::size_t skipBytes)
    : cd_(iconv_open(to, from)), replacement_(std::move(replacement)), skipBytes_(skipBytes) {
    if (cd_ == reinterpret_cast<void*>(-1))
        throw std::runtime_error(std::string("no converter from ") + from + " to " + to);
}

Converter::~Converter() {
    iconv_close(handle(cd_));
}

std::string Converter::convert(std::string_view text) const {
    // Clears the shift state left by an earlier call.
    iconv(handle(cd_), nullptr, nullptr, nullptr, nullptr);
    std::string out;
    char buffer[1024];
    while (!text.empty()) {
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(handle(cd_), &in, &inLeft, &outPtr, &outLeft);
        // errno is kept here because the append below can change it.
        const int error = errno;
        out.append(buffer, sizeof buffer - outLeft);
        text.remove_prefix(text.size() - inLeft);
        // E2BIG only means the buffer filled; the loop resumes with what is left.
        if (result != std::size_t(-1) || error == E2BIG)
            continue;
        // EINVAL means an incomplete sequence at the end, and that sequence is dropped.
        if (error == EINVAL)
            break;
        out += replacement_;
        text.remove_prefix(std::min(skipBytes_, text.size()));
    }
    return out;
}
