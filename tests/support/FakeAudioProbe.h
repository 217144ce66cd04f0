#pragma once

#include "windows/AudioProbe.h"

#include <string>
#include <vector>

// Answers every probe with the properties it was given and remembers the paths asked about.
class FakeAudioProbe : public AudioProbe {
public:
    AudioProperties properties;
    std::vector<std::string> probed;

    AudioProperties probe(const std::string& path) override {
        probed.push_back(path);
        return properties;
    }
};
