#pragma once
// Screenshots for people to look at: a 5-6-5 picture written as an 8-bit RGB PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace testenv {

bool WriteScreenshotPng(const std::string& path, int width, int height, const std::vector<uint16_t>& rgb565);

}  // namespace testenv
