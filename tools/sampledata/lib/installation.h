#pragma once
// Writes a small, complete sample installation into a folder. Each data file has its own writer
// (in this folder), registered with REGISTER_SAMPLE_FILE so the whole installation is one call.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sampledata {

// Writes bytes to folder/name, making folders as needed; false on failure.
bool WriteFile(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes);
bool WriteText(const std::string& folder, const std::string& name, const std::string& text);

using FileWriter = std::function<bool(const std::string& folder)>;
// Registers a writer of one or more files of the installation, run in registration order by name.
bool RegisterWriter(const std::string& name, FileWriter writer);

// Writes every registered file into the folder; false when one writer fails.
bool WriteInstallation(const std::string& folder);

}  // namespace sampledata
