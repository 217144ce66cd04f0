#pragma once

#include "tags/Id3v2Frame.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Frames of ID3v2.2 and ID3v2.4 tags turned into their ID3v2.3 form, as careful taggers do it.
namespace Id3v2Upgrade {

// The ID3v2.3 name of a three-letter ID3v2.2 frame.
std::string version3Name(std::string_view id);

// A frame of an ID3v2.2 tag: its three-letter ID and its data.
Id3v2Frame fromVersion2(std::string_view id, std::string_view data);

// A frame of an ID3v2.4 tag; unsynchronised tells that the tag's flag says all frames are.
Id3v2Frame fromVersion4(std::string_view id, std::uint16_t flags, std::string_view data,
                        bool unsynchronised);

// The frames of ID3v2.4 that ID3v2.3 names otherwise: the recording time as year, date and
// time, the original release time as year, and the people lists as one list.
void renameVersion4Frames(std::vector<Id3v2Frame>& frames);

// Undoes unsynchronisation: every 0xFF 0x00 becomes 0xFF.
std::string resynchronised(std::string_view data);

} // namespace Id3v2Upgrade
