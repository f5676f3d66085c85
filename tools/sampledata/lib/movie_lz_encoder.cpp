/*
 * Packs bytes by replacing repeats with back-copies, choosing greedily at each position.
 * MovieLzPack looks for earlier matches through hash chains, and bytes without a match stay
 * pending between literalStart and i. When a match is found, FlushLiteralRuns emits the pending
 * bytes in fours and PutCopy carries the 0 to 3 left over with the copy. The end command takes the
 * last few in the same way.
 */
#include "tools/sampledata/lib/movie_lz_encoder.h"

#include <algorithm>

namespace {

constexpr size_t kWindow = 131072;
constexpr int kChainSteps = 48;

struct Match {
  size_t length = 0;
  size_t offset = 0;
};

// Longest encodable length for an offset: short copies reach 1024 bytes back, medium 16384, long
// 131072; the lengths each can carry are 3-10, 4-67 and 5-1028.
size_t LongestFor(size_t offset) {
  if (offset <= 1024) return 1028;
  if (offset <= 16384) return 1028;
  return offset <= kWindow ? 1028 : 0;
}
bool Encodable(size_t length, size_t offset) {
  if (offset == 0 || offset > kWindow) return false;
  if (length >= 3 && length <= 10 && offset <= 1024) return true;
  if (length >= 4 && length <= 67 && offset <= 16384) return true;
  return length >= 5 && length <= 1028;
}

// Picks the shortest command that fits; `literals` must hold at most 3 bytes, since its count has
// two bits. Offsets are stored less one, so 1024 fits ten bits. Length 5 at offset 300 with one
// literal gives 0x29 0x2B, then the literal.
void PutCopy(std::vector<uint8_t>& out, std::span<const uint8_t> literals, size_t count, size_t offset) {
  size_t o = offset - 1;
  size_t l = literals.size();
  if (count <= 10 && offset <= 1024) {
    out.push_back(static_cast<uint8_t>(((o >> 8) << 5) | ((count - 3) << 2) | l));
    out.push_back(static_cast<uint8_t>(o));
  } else if (count <= 67 && offset <= 16384) {
    out.push_back(static_cast<uint8_t>(0x80 | (count - 4)));
    out.push_back(static_cast<uint8_t>((l << 6) | (o >> 8)));
    out.push_back(static_cast<uint8_t>(o));
  } else {
    size_t c = count - 5;
    out.push_back(static_cast<uint8_t>(0xC0 | ((o >> 16) << 4) | ((c >> 8) << 2) | l));
    out.push_back(static_cast<uint8_t>(o >> 8));
    out.push_back(static_cast<uint8_t>(o));
    out.push_back(static_cast<uint8_t>(c));
  }
  out.insert(out.end(), literals.begin(), literals.end());
}

// Literal runs in whole fours, leaving 0 to 3 for the next command.
void FlushLiteralRuns(std::vector<uint8_t>& out, std::span<const uint8_t> data, size_t& start, size_t end) {
  while (end - start >= 4) {
    // The cap keeps commands apart: 112 bytes encode as 0xFB, and four more would give 0xFC, the
    // end command.
    size_t n = std::min<size_t>((end - start) & ~size_t{3}, 112);
    out.push_back(static_cast<uint8_t>(0xE0 | (n / 4 - 1)));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(start),
               data.begin() + static_cast<std::ptrdiff_t>(start + n));
    start += n;
  }
}

}  // namespace

std::vector<uint8_t> MovieLzPack(std::span<const uint8_t> data, bool longHeader) {
  std::vector<uint8_t> out;
  out.push_back(longHeader ? 0x11 : 0x10);
  out.push_back(0xFB);
  if (longHeader)
    for (int i = 0; i < 3; ++i) out.push_back(0);
  // The size has 24 bits, so the input must be shorter than 16777216 bytes.
  out.push_back(static_cast<uint8_t>(data.size() >> 16));
  out.push_back(static_cast<uint8_t>(data.size() >> 8));
  out.push_back(static_cast<uint8_t>(data.size()));

  // `head` holds the latest position for each hash and `prev` links it to the one before; -1 ends
  // a chain.
  std::vector<int32_t> head(1 << 16, -1), prev(data.size(), -1);
  auto hash = [&](size_t i) {
    return static_cast<size_t>(((data[i] << 8) ^ (data[i + 1] << 4) ^ data[i + 2]) & 0xFFFF);
  };
  size_t literalStart = 0;
  size_t i = 0;
  auto insert = [&](size_t at) {
    // The hash reads three bytes, so the last two positions are never entered.
    if (at + 2 >= data.size()) return;
    size_t h = hash(at);
    prev[at] = head[h];
    head[h] = static_cast<int32_t>(at);
  };
  while (i < data.size()) {
    Match best;
    if (i + 2 < data.size()) {
      int32_t cand = head[hash(i)];
      for (int step = 0; cand >= 0 && step < kChainSteps; ++step, cand = prev[static_cast<size_t>(cand)]) {
        size_t offset = i - static_cast<size_t>(cand);
        if (offset > kWindow) break;
        size_t limit = std::min(LongestFor(offset), data.size() - i);
        // A match may run past i into the bytes it is producing: seven equal bytes become one
        // literal and a copy of length 6 at offset 1. Decoding must therefore copy byte by byte,
        // in order.
        size_t len = 0;
        while (len < limit && data[static_cast<size_t>(cand) + len] == data[i + len]) ++len;
        // Trim to what a command can carry for this distance.
        if (offset > 1024 && len == 3) len = 0;
        if (offset > 16384 && len == 4) len = 0;
        // Chains run from near to far, so on equal length the nearer match stays.
        if (len > best.length && Encodable(len, offset)) best = {len, offset};
      }
    }
    if (best.length == 0) {
      insert(i);
      ++i;
      continue;
    }
    FlushLiteralRuns(out, data, literalStart, i);
    PutCopy(out, data.subspan(literalStart, i - literalStart), best.length, best.offset);
    // Positions inside the copy are entered too, so later matches can start there.
    for (size_t k = 0; k < best.length; ++k) insert(i + k);
    i += best.length;
    literalStart = i;
  }
  FlushLiteralRuns(out, data, literalStart, data.size());
  size_t rest = data.size() - literalStart;
  // 0 to 3 bytes remain, which fit the low two bits. Empty input still gets its header and this
  // command.
  out.push_back(static_cast<uint8_t>(0xFC | rest));
  out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(literalStart), data.end());
  return out;
}
