#pragma once
// The text files the creation and credits screens read from the installation ("prof.txt",
// "credits.dat"): read whole, up to a size; a larger file is read to that size with a warning.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The file's first `cap` bytes, or nothing when it cannot be opened.
std::optional<std::vector<uint8_t>> ReadScreenFile(const char* name, std::size_t cap);
