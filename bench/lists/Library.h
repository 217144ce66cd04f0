#pragma once

#include <string>

// A synthetic music library for the benchmarks: count small MP3 files (two valid MPEG frames
// each) in artist/album folders, four of five with an ID3v1 tag, every fifth artist's name with
// Hungarian letters, and a cover picture in every album. Made once; a complete library found
// at folder is reused.
void MakeLibrary(const std::string& folder, int count);
