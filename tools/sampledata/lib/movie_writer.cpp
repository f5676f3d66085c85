/*
 * Appends chunks back to back in one buffer: tag, size with the header counted in, then the body
 * unchanged.
 */
#include "tools/sampledata/lib/movie_writer.h"

#include "core/le_bytes.h"

void MovieFileBuilder::Add(MovieChunkKind kind, std::span<const uint8_t> body) { AddRaw(MovieTagOf(kind), body); }

void MovieFileBuilder::AddRaw(uint32_t tag, std::span<const uint8_t> body) {
  PutLE32(bytes_, tag);
  PutLE32(bytes_, static_cast<uint32_t>(body.size() + kMovieChunkHeaderBytes));
  bytes_.insert(bytes_.end(), body.begin(), body.end());
}
