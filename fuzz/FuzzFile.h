#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The tag classes read files by name, so each input goes through one temporary file that is
// made once per process and rewritten for every input.
const std::string& fuzzFile(const void* data, std::size_t size);

// The same through a named file in a folder of its own, for operations that replace the file by
// renaming (a file reached through /proc has no folder to rename in). The folder goes when the
// process ends normally.
const std::string& fuzzNamedFile(const void* data, std::size_t size);
