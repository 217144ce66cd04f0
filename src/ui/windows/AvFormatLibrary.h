#pragma once

extern "C" {
#include <libavformat/avformat.h>
}

// The parts of FFmpeg's libavformat the audio probe calls, loaded with the library on first use:
// linked into the program, the library and the hundred it pulls in would be loaded and relocated
// at every start, for a window the user may never open.
struct AvFormatLibrary {
    // The loaded library; null when it cannot be loaded, and then no file has audio properties.
    static const AvFormatLibrary* get();

    decltype(&av_log_set_level) logSetLevel;
    decltype(&av_malloc) malloc;
    decltype(&av_freep) freep;
    decltype(&av_rescale_q) rescaleQ;
    decltype(&avio_alloc_context) ioAllocContext;
    decltype(&avio_context_free) ioContextFree;
    decltype(&avformat_alloc_context) allocContext;
    decltype(&avformat_open_input) openInput;
    decltype(&avformat_find_stream_info) findStreamInfo;
    decltype(&av_find_best_stream) findBestStream;
    decltype(&avformat_close_input) closeInput;
};
