#pragma once
// Reads a whole file of the program folder for the renderer's start-up loaders ("hues.mul",
// "palette.mul", "animinfo.mul"). The files are small; anything larger than the cap is refused.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr size_t kProgramFileCap = 16u << 20;

// The file's bytes, or nothing when it cannot be opened or exceeds the cap.
std::optional<std::vector<uint8_t>> ReadProgramFile(const std::string& name);

// The folder the names are relative to: the current directory (the program folder) by default.
void SetProgramFileFolder(const std::string& folder);
