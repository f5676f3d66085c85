#pragma once
// How the world model reads and rewrites its data files ("tiledata.mul"): through the file manager
// (found on the search paths, rewritten atomically), with a cap on what is read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads the whole file; false when it cannot be opened or is larger than maxBytes.
bool ReadWorldDataFile(const std::string& name, std::vector<uint8_t>& out, std::size_t maxBytes);
// Rewrites the whole file (temporary, then rename); false on failure.
bool WriteWorldDataFile(const std::string& name, const std::vector<uint8_t>& bytes);
