/*
 * Formats a millisecond count as a play time.
 */
#include "playback/PlayTime.h"

#include <cstdio>

std::string FormatPlayTime(std::int32_t ms) {
    if (ms < 0)
        return {};
    const int hours = ms / 3600000;
    const int minutes = ms / 60000 % 60;
    const int seconds = ms / 1000 % 60;
    char text[32];
    // Hundredths come from ms / 10 % 100, so 83456 ms gives 01:23.45.
    if (hours == 0)
        std::snprintf(text, sizeof text, "%02d:%02d.%02d", minutes, seconds, ms / 10 % 100);
    else
        std::snprintf(text, sizeof text, "%d:%02d:%02d", hours, minutes, seconds);
    return text;
}
