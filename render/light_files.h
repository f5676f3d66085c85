#pragma once
// The light shapes of "lightidx.mul" and "light.mul". The index is an array of 12-byte records,
// little-endian: i32 byte offset of the shape in "light.mul", i32 length (not used), u16 width,
// u16 height; a light id (0..99) is an index into it. A shape is width x height signed bytes, row
// by row, each an intensity from 0 (no light) to 31 (full light).
//
// The records are checked when read: an id without a whole record, of no width or height, or
// whose shape does not lie inside "light.mul" is no light.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

constexpr int kLightIds = 100;
constexpr std::size_t kLightIndexRecordSize = 12;

struct LightShape {
  const uint8_t* bytes = nullptr;  // width * height bytes inside the shape file
  int32_t width = 0;
  int32_t height = 0;
  bool Valid() const { return bytes != nullptr; }
};

struct LightShapes {
  std::array<LightShape, kLightIds> shapes{};
  int usable = 0;
  int rejected = 0;  // records present but unusable
};

// The shapes of the two files' bytes; the shapes point into `data`.
LightShapes ReadLightShapes(std::span<const uint8_t> index, std::span<const uint8_t> data);
