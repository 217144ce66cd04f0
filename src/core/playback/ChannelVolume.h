#pragma once

#include <cstdint>

// Left and right volume of the default output, 0 silent to 65535 full.
struct ChannelVolume {
    std::uint16_t left = 0;
    std::uint16_t right = 0;
    friend bool operator==(const ChannelVolume&, const ChannelVolume&) = default;
};
