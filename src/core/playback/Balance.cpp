/*
 * Turns a volume and a balance into channel levels and into the balance bar's tool-tip text.
 */
#include "playback/Balance.h"

#include <cstdlib>

ChannelVolume BalancedVolume(std::uint16_t v, int b) {
    // Example: v 1000, b 3 gives 1000 - 1000 * 3 / 10 = 700 for the weaker channel.
    const auto lowered = static_cast<std::uint16_t>(v - v * std::abs(b) / 10);
    if (b < 0)
        return {lowered, v};
    if (b > 0)
        return {v, lowered};
    return {v, v};
}

std::string BalanceHint(int b) {
    if (b > 0)
        return "Bal " + std::to_string((10 - b) * 10) + " %";
    if (b < 0)
        return "Jobb " + std::to_string((b + 10) * 10) + " %";
    return "Center";
}
