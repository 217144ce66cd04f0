#pragma once

#include "playback/ChannelVolume.h"

#include <cstdint>
#include <string>

// The channel volumes for volume v and balance b (-10..10): each step away from 0 takes a tenth
// of v (rounded down) off one channel, the right one for b > 0, the left one for b < 0.
ChannelVolume BalancedVolume(std::uint16_t v, int b);

// The balance bar's tool tip: the side the sound leans to and the weaker channel's level.
std::string BalanceHint(int b);
