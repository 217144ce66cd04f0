#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

// The silence between two sine tones in interleaved stereo 16-bit samples at 44.1 kHz: the first
// song holds one tone, the second another. Rising zero crossings of the left channel are given to
// the tone whose period is nearer to the distance from the previous crossing, so the change is
// found also when no silence at all lies between the tones.
struct ToneGap {
    int silentFrames = -1; // between the first tone's last crossing and the second's first
    int dropouts = 0;      // silences inside either tone: the sound server ran dry
};

namespace toneGapDetail {

struct Crossing {
    long frame;
    int tone; // 1 or 2
};

inline std::vector<Crossing> crossings(const std::vector<int16_t>& stereo, double firstHz,
                                       double secondHz, int threshold) {
    constexpr double Rate = 44100;
    const double p1 = Rate / firstHz;
    const double p2 = Rate / secondHz;
    const auto loud = [&](long i) {
        return std::abs(stereo[2 * i]) >= threshold || std::abs(stereo[2 * i + 1]) >= threshold;
    };
    std::vector<Crossing> found;
    long previous = -1;
    for (long i = 1; i < long(stereo.size() / 2); ++i) {
        if (!(stereo[2 * (i - 1)] < 0 && stereo[2 * i] >= 0))
            continue;
        bool sounding = false;
        for (long j = previous; previous >= 0 && j < i && !sounding; ++j)
            sounding = loud(j);
        const long period = i - previous;
        if (sounding && period < 1.5 * p1)
            found.push_back({i, std::abs(period - p1) < std::abs(period - p2) ? 1 : 2});
        previous = i;
    }
    return found;
}

} // namespace toneGapDetail

inline ToneGap measureToneGap(const std::vector<int16_t>& stereo, double firstHz, double secondHz,
                              int threshold = 64, int minRun = 10) {
    const auto found = toneGapDetail::crossings(stereo, firstHz, secondHz, threshold);
    long start1 = -1, end1 = -1, start2 = -1, end2 = -1;
    for (const auto& [frame, tone] : found)
        if (tone == 1) {
            start1 = start1 < 0 ? frame : start1;
            end1 = frame;
        }
    for (const auto& [frame, tone] : found)
        if (tone == 2 && frame > end1) {
            start2 = start2 < 0 ? frame : start2;
            end2 = frame;
        }
    ToneGap result;
    if (end1 < 0 || start2 < 0)
        return result;
    const auto quiet = [&](long i) {
        return std::abs(stereo[2 * i]) < threshold && std::abs(stereo[2 * i + 1]) < threshold;
    };
    result.silentFrames = 0;
    long run = 0;
    for (long i = start1; i <= end2; ++i) {
        if (quiet(i)) {
            ++run;
            continue;
        }
        if (run >= minRun) {
            // A silence may begin a little before the first tone's last crossing.
            const long inGap = std::min(i, start2) - std::max(i - run, end1);
            if (inGap > 0)
                result.silentFrames += int(inGap);
            else
                ++result.dropouts;
        }
        run = 0;
    }
    return result;
}
