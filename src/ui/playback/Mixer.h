#pragma once

#include "playback/ChannelVolume.h"

// The sound card's volume. read() is made every 10 ms and must be a memory read.
class Mixer {
public:
    virtual ~Mixer() = default;

    // False without a sound server or when the output has no volume control.
    virtual bool hasVolume() const = 0;
    virtual ChannelVolume read() const = 0;
    virtual void write(ChannelVolume volume) = 0;
};
