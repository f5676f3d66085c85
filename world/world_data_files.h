#pragma once
// How the world model reads and rewrites its data files ("tiledata.mul"). Until the file manager
// serves them, a file is read whole from the data folder (the program folder by default) and
// rewritten through a temporary beside it that is renamed over the old one.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Reads the whole file; false when it cannot be opened or is larger than maxBytes.
bool ReadWorldDataFile(const std::string& name, std::vector<uint8_t>& out, std::size_t maxBytes);
// Rewrites the whole file (temporary, then rename); false on failure.
bool WriteWorldDataFile(const std::string& name, const std::vector<uint8_t>& bytes);

// The folder the files are found in ("." until set).
void SetWorldDataFolder(const std::string& folder);
const std::string& WorldDataFolder();
