/*
 * Maps volumes between the 16-bit scale and the server's scale, multiplying in 64 bits.
 */
#include "playback/VolumeScale.h"

namespace {
constexpr std::uint64_t Full = 65535;
}

std::uint32_t ToServerVolume(std::uint16_t volume) {
    // Adding Full / 2 before dividing rounds to nearest: 32768 becomes (32768 * 65536 + 32767) /
    // 65535 = 32769.
    return static_cast<std::uint32_t>((volume * std::uint64_t{ServerVolumeNorm} + Full / 2) / Full);
}

std::uint16_t FromServerVolume(std::uint32_t volume) {
    if (volume >= ServerVolumeNorm)
        return static_cast<std::uint16_t>(Full);
    return static_cast<std::uint16_t>((volume * Full + ServerVolumeNorm / 2) / ServerVolumeNorm);
}
