#pragma once

#include "windows/AudioProbe.h"

#include <cstdint>

// Audio properties read by FFmpeg's libavformat from the file's headers and first packets. The
// library is loaded when the first file is probed.
class FfmpegAudioProbe : public AudioProbe {
public:
    // FFmpeg is given at most this many bytes of a file, so that a large file that is not audio
    // costs no more than a song does (it would read and buffer the whole file looking for sound).
    static constexpr std::int64_t kReadLimit = 8 << 20;

    AudioProperties probe(const std::string& path) override;
};
