#pragma once

#include "windows/AudioProbe.h"

#include <cstdint>

// Audio properties read by FFmpeg's libavformat from the file's headers and first packets. The
// library is loaded when the first file is probed.
class FfmpegAudioProbe : public AudioProbe {
public:
    // FFmpeg is given at most this many bytes of a file after its ID3v2 tag (which tells it
    // nothing of the sound, and may hold a picture of megabytes), so that a large file that is not
    // audio costs little more than a song does: FFmpeg would read it all looking for sound.
    static constexpr std::int64_t kReadLimit = 2 << 20;

    AudioProperties probe(const std::string& path) override;
};
