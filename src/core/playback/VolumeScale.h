#pragma once

#include <cstdint>

// The sound server's volume scale: 0x10000 is 100 %, which our 16-bit 65535 maps onto linearly.
// Both directions round to nearest, so every 16-bit value survives the round trip.
constexpr std::uint32_t ServerVolumeNorm = 0x10000;

std::uint32_t ToServerVolume(std::uint16_t volume);
// Values above 100 % give 65535.
std::uint16_t FromServerVolume(std::uint32_t volume);
