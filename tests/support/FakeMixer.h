#pragma once

#include "playback/Mixer.h"

#include <vector>

// A sound card volume in memory; the test plays the device (and other programs changing it),
// and tells the change with changed().
class FakeMixer : public Mixer {
public:
    bool volumeControl = true;
    ChannelVolume device{40000, 40000};
    std::vector<ChannelVolume> writes;

    bool hasVolume() const override { return volumeControl; }
    ChannelVolume read() const override { return device; }
    void write(ChannelVolume volume) override {
        writes.push_back(volume);
        device = volume;
    }
};
