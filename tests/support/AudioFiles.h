#pragma once

#include <string>
#include <string_view>

class TempDir;

// Real audio files for tests: a short tone encoded by ffmpeg (MP3) or sox (WAV). The encoders
// run once per test program; each file is a copy under the name asked for, which may be any
// bytes.
namespace AudioFiles {
// An MP3 file; with an ID3v1 tag written by id3v2 when artist or title is given.
std::string mp3(const TempDir& dir, std::string_view name, const std::string& artist = {},
                const std::string& title = {});
std::string wav(const TempDir& dir, std::string_view name);
} // namespace AudioFiles
