#pragma once
// The LZ-style byte coder of the movie format's key frames, encoding side: a 2-byte header (with
// `longHeader` the flag bit and three skipped bytes), the size as 3 bytes, then commands: short,
// medium and long back-copies with 0 to 3 literals each, literal runs of 4 to 112 bytes, and the
// end command with its last 0 to 3 literals.
#include <cstdint>
#include <span>
#include <vector>

std::vector<uint8_t> MovieLzPack(std::span<const uint8_t> data, bool longHeader = false);
