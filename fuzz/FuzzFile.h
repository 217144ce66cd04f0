#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The tag classes read files by name, so each input goes through one temporary file that is
// made once per process and rewritten for every input.
const std::string& fuzzFile(const void* data, std::size_t size);
