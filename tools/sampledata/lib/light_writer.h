#pragma once
// The sample light shapes: "lightidx.mul" (12-byte records: offset, length, width, height) and
// "light.mul" (width x height intensities 0..31), 100 round shapes growing from 32 to 160 pixels,
// full light at the centre falling to none at the rim.
#include <string>

#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {

constexpr int kSampleLightShapes = 100;
// The side of the square shape of a light id.
int SampleLightSize(int id);
// The intensity of a round shape of side `size` at (x, y).
uint8_t SampleLightIntensity(int size, int x, int y);

IndexedFile SampleLightFiles();
bool WriteSampleLightFiles(const std::string& folder);

}  // namespace sampledata
