#pragma once

#include <cstdint>

// Left and right volume of the default output, 0 silent to 65535 full.
struct ChannelVolume {
    std::uint16_t left = 0;
    std::uint16_t right = 0;
    friend bool operator==(const ChannelVolume&, const ChannelVolume&) = default;
};

// The sound card's volume. read() is made every 10 ms and must be a memory read.
class Mixer {
public:
    virtual ~Mixer() = default;

    // False without a sound server or when the output has no volume control.
    virtual bool hasVolume() const = 0;
    virtual ChannelVolume read() const = 0;
    virtual void write(ChannelVolume volume) = 0;
};
