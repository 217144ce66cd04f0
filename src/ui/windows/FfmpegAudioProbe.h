#pragma once

#include "windows/AudioProbe.h"

// Audio properties read by FFmpeg's libavformat from the file's headers and first packets.
class FfmpegAudioProbe : public AudioProbe {
public:
    FfmpegAudioProbe();
    AudioProperties probe(const std::string& path) override;
};
