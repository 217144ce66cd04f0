#pragma once

#include "tags/Id3v2Frame.h"

#include <string>
#include <string_view>
#include <vector>

// An ID3v2 tag of version 2.2, 2.3 or 2.4, taken apart into frames in their ID3v2.3 form.
struct Id3v2Tag {
    // False for a version, a layout or a compression this program cannot take apart: rewriting
    // such a tag would lose what it holds.
    bool understood = true;
    std::vector<Id3v2Frame> frames;
    // What follows the last frame when it is not padding, kept as it is.
    std::string rest;
};

// Which frames, by their ID3v2.3 ID, a reader needs the data of; the others keep only their ID.
using FrameFilter = bool (*)(std::string_view id);

// header: the tag's first 10 bytes; body: the bytes its size covers after them.
Id3v2Tag parseId3v2(std::string_view header, std::string body, FrameFilter wanted = nullptr);
