#pragma once
// "chardata.mul": the speech and emote hues of the five character slots. Loading and saving are
// CApp::LoadCharData and CApp::SaveCharData; the file format is here.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/app.h"

constexpr std::size_t kCharDataFileSize = 20;

struct CharDataFile {
  uint16_t speechHues[kCharacterSlots] = {};
  uint16_t emoteHues[kCharacterSlots] = {};
};

// Empty when the file is shorter than 20 bytes (longer files: the rest is ignored).
std::optional<CharDataFile> ParseCharData(std::span<const uint8_t> bytes);
std::vector<uint8_t> BuildCharData(const CharDataFile& data);

// A per-character file ("chardata.mul", "skillgrp.mul", ...) from the character's folder when the
// names are known and it is there, else from the program folder.
std::optional<std::vector<uint8_t>> LoadCharacterFile(const char* file);
// Writes it atomically into the character's folder when the names are known (the folder must
// exist), else into the program folder; with fallBack also into the program folder when the
// character's folder cannot take it. False (with an error report) when it cannot be written.
bool SaveCharacterFile(const char* file, const std::vector<uint8_t>& bytes, bool fallBack = false);
