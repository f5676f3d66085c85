#pragma once
// Builds chunked movie files: each chunk's 8-byte header (the tag table's tag, the whole size)
// and its body, in the order they are added.
#include <cstdint>
#include <span>
#include <vector>

#include "media/movie_format.h"

class MovieFileBuilder {
 public:
  void Add(MovieChunkKind kind, std::span<const uint8_t> body);
  // A chunk with a tag of its own (tests: unknown tags, byte-swapped tags).
  void AddRaw(uint32_t tag, std::span<const uint8_t> body);
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};
