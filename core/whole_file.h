#pragma once
// Whole-file access for the text and language readers: program-relative names ("language\\x.enu"
// with backslashes) are loaded whole into memory, and whole files are rewritten through a
// temporary beside them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Files larger than this are refused (logged) instead of being read into memory.
constexpr std::size_t kWholeFileCap = 64u << 20;

// The file's bytes; empty when it is missing, empty or over the cap.
std::vector<uint8_t> LoadWholeFile(const std::string& name);

// Replaces the file with the bytes (written to a temporary and renamed over it); false on failure.
bool RewriteWholeFile(const std::string& name, const std::vector<uint8_t>& bytes);
