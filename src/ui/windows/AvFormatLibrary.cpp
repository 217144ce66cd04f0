#include "windows/AvFormatLibrary.h"

#include <dlfcn.h>
#include <string>

namespace {

template <typename Function> bool resolve(void* library, Function& function, const char* name) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

bool resolveAll(void* library, AvFormatLibrary& av) {
    return resolve(library, av.logSetLevel, "av_log_set_level") &&
           resolve(library, av.malloc, "av_malloc") && resolve(library, av.freep, "av_freep") &&
           resolve(library, av.rescaleQ, "av_rescale_q") &&
           resolve(library, av.ioAllocContext, "avio_alloc_context") &&
           resolve(library, av.ioContextFree, "avio_context_free") &&
           resolve(library, av.allocContext, "avformat_alloc_context") &&
           resolve(library, av.openInput, "avformat_open_input") &&
           resolve(library, av.findStreamInfo, "avformat_find_stream_info") &&
           resolve(library, av.findBestStream, "av_find_best_stream") &&
           resolve(library, av.closeInput, "avformat_close_input");
}

const AvFormatLibrary* load() {
    // Kept loaded for the rest of the run: FFmpeg keeps global state.
    // The headers' version, so that the structures read are laid out as this library has them.
    const std::string soname = "libavformat.so." + std::to_string(LIBAVFORMAT_VERSION_MAJOR);
    void* library = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    static AvFormatLibrary av;
    if (!library || !resolveAll(library, av))
        return nullptr;
    // The program logs nothing; a file FFmpeg cannot read is simply not valid.
    av.logSetLevel(AV_LOG_QUIET);
    return &av;
}

} // namespace

const AvFormatLibrary* AvFormatLibrary::get() {
    static const AvFormatLibrary* const loaded = load();
    return loaded;
}
