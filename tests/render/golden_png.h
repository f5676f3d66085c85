#pragma once
// Golden images of 16-bit pixels, kept as 16-bit greyscale PNG files whose sample values are the
// pixel words themselves (lossless, and small because text images are mostly empty). Only images
// written by WriteGoldenPng are read back (one IDAT stream, filter 0 on every row).
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace golden {

struct Image {
  int width = 0, height = 0;
  std::vector<uint16_t> pixels;
};

inline void PutBE32(std::string& s, uint32_t v) {
  for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>(v >> (8 * i)));
}

inline void Chunk(std::string& out, const char* type, const std::string& data) {
  PutBE32(out, static_cast<uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  PutBE32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// Writes filtered rows (a 0 byte, then the row's samples) as a PNG of the given bit depth and
// colour type (0 greyscale, 2 RGB), without interlace.
inline bool WritePngRows(const std::string& path, int width, int height, const std::string& raw, uint8_t bitDepth,
                         uint8_t colourType) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string z(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), 9) != Z_OK)
    return false;
  z.resize(size);
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  PutBE32(ihdr, static_cast<uint32_t>(width));
  PutBE32(ihdr, static_cast<uint32_t>(height));
  ihdr.push_back(static_cast<char>(bitDepth));
  ihdr.push_back(static_cast<char>(colourType));
  ihdr += std::string("\x00\x00\x00", 3);
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", "");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

inline bool WriteGoldenPng(const std::string& path, const Image& img) {
  std::string raw;
  for (int y = 0; y < img.height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < img.width; ++x) {
      uint16_t v = img.pixels[static_cast<std::size_t>(y * img.width + x)];
      raw.push_back(static_cast<char>(v >> 8));
      raw.push_back(static_cast<char>(v));
    }
  }
  return WritePngRows(path, img.width, img.height, raw, 16, 0);
}

inline uint32_t BE32(const std::string& s, std::size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) << 24 | static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 8 | static_cast<uint8_t>(s[at + 3]);
}

inline bool ReadGoldenPng(const std::string& path, Image& img) {
  std::ifstream in(path, std::ios::binary);
  std::string png((std::istreambuf_iterator<char>(in)), {});
  if (png.size() < 8 + 25 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return false;
  std::string z;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    uint32_t len = BE32(png, at);
    if (len > png.size() - at - 12) return false;
    std::string type = png.substr(at + 4, 4);
    if (type == "IHDR" && len >= 8) {
      img.width = static_cast<int>(BE32(png, at + 8));
      img.height = static_cast<int>(BE32(png, at + 12));
    } else if (type == "IDAT") {
      z += png.substr(at + 8, len);
    }
    at += 12 + len;
  }
  if (img.width <= 0 || img.height <= 0 || img.width > 4096 || img.height > 4096) return false;
  std::string raw(static_cast<std::size_t>(img.height) * (1 + 2 * static_cast<std::size_t>(img.width)), '\0');
  uLongf size = static_cast<uLongf>(raw.size());
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &size, reinterpret_cast<const Bytef*>(z.data()),
                 static_cast<uLong>(z.size())) != Z_OK ||
      size != raw.size())
    return false;
  img.pixels.assign(static_cast<std::size_t>(img.width * img.height), 0);
  for (int y = 0; y < img.height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * (1 + 2 * static_cast<std::size_t>(img.width));
    if (raw[row] != 0) return false;
    for (int x = 0; x < img.width; ++x)
      img.pixels[static_cast<std::size_t>(y * img.width + x)] =
          static_cast<uint16_t>(static_cast<uint8_t>(raw[row + 1 + 2 * x]) << 8 | static_cast<uint8_t>(raw[row + 2 + 2 * x]));
  }
  return true;
}

// Compares a drawn image with the golden at path; with KESTRA_UPDATE_GOLDENS=1 it rewrites the
// golden instead. Empty when they match (or the golden was rewritten), else what went wrong; a
// differing image is written to drawnPath for a look.
inline std::string CompareWithGolden(const std::string& path, const Image& drawn, const std::string& drawnPath) {
  const char* update = std::getenv("KESTRA_UPDATE_GOLDENS");
  if (update && std::string(update) == "1") return WriteGoldenPng(path, drawn) ? "" : "cannot write " + path;
  Image want;
  if (!ReadGoldenPng(path, want)) return "missing golden " + path;
  if (want.width != drawn.width || want.height != drawn.height)
    return "the golden " + path + " is " + std::to_string(want.width) + " x " + std::to_string(want.height) +
           ", the drawn image " + std::to_string(drawn.width) + " x " + std::to_string(drawn.height);
  int differing = 0;
  for (std::size_t i = 0; i < want.pixels.size(); ++i) differing += want.pixels[i] != drawn.pixels[i];
  if (differing == 0) return "";
  WriteGoldenPng(drawnPath, drawn);
  return std::to_string(differing) + " pixels differ from " + path + "; drawn image: " + drawnPath;
}

}  // namespace golden
