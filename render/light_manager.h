#pragma once
// thelightthingie: the light files, mapped at start-up ("lightidx.mul", "light.mul" in the program
// folder) and kept until shutdown. A file that cannot be mapped is reported by the mapping in its
// own words and start-up goes on: then there are no lights, and the light level still shades.
#include <cstdint>
#include <vector>

#include "render/light_files.h"

class thelightthingie {
 public:
  static void startup();
  static void shutdown();
  // The shape of a light id; invalid for ids of 100 or more and for unusable records.
  static const LightShape& Shape(int32_t id);
  // Uses the shapes of these file images (tests, benchmarks); the bytes are kept.
  static void UseFileImages(std::vector<uint8_t> index, std::vector<uint8_t> data);
  static void ResetForTests();
};
