#pragma once

#include <cstdint>
#include <string>

// What a media decoder reports about an audio file.
struct AudioProperties {
    bool valid = false;
    std::uint32_t bitRate = 0;    // bits per second; 0 when unknown
    std::uint32_t sampleRate = 0; // Hz
    std::uint32_t channels = 0;
    std::uint32_t totalSeconds = 0; // rounded to the nearest second
};

// Reads a file's audio properties whatever its extension; lets go of the file before returning.
class AudioProbe {
public:
    virtual ~AudioProbe() = default;
    virtual AudioProperties probe(const std::string& path) = 0;
};
