// The map-block check: once the server switches it on, every map block the map manager reads is
// checked once per run against the expected-value table; a block whose digest differs is reported
// to the server with packet 0xC5.
#include <nettle/md5.h>

#include <algorithm>

#include "core/ks_report.h"
#include "world/map_check_rule.h"
#include "world/map_records.h"
#include "world/map_state.h"
#include "world/world_actions.h"

namespace {

// The largest map's block count: the checked set and the table cover every facet.
constexpr std::size_t kMaxBlocks = 768u * 512u;

void SendBlockReport(int32_t block, const uint8_t* bytes) {
  WorldActions().sendMapBlockReport(static_cast<uint32_t>(block), bytes);
}

}  // namespace

void MapManager::EnableMapCheck() {
  MapState& s = TheMapState();
  if (s.mapCheck) return;
  s.mapCheck = true;
  s.checked.assign(kMaxBlocks / 8, 0);
  s.expected = mapcheck::ExpectedValueTable(kMaxBlocks);
  KSReport::message("MapManager::EnableMapCheck: map blocks are checked from now on.\n");
}

bool MapManager::MapCheckEnabled() { return TheMapState().mapCheck; }

void CheckMapBlock(int32_t block, const uint8_t* bytes) {
  MapState& s = TheMapState();
  if (!s.mapCheck || block < 0 || static_cast<std::size_t>(block) >= kMaxBlocks) return;
  uint8_t& bits = s.checked[static_cast<std::size_t>(block) >> 3];
  const uint8_t mask = static_cast<uint8_t>(1u << (block & 7));
  if (bits & mask) return;
  bits |= mask;
  // The bytes are the data cache's: digest them (and copy them for the report) before anything
  // else reads the cache.
  uint8_t copy[kMapBlockBytes];
  std::copy(bytes, bytes + kMapBlockBytes, copy);
  md5_ctx ctx;
  md5_init(&ctx);
  md5_update(&ctx, kMapBlockBytes, copy);
  uint8_t digest[MD5_DIGEST_SIZE];
  md5_digest(&ctx, sizeof digest, digest);
  if (mapcheck::DigestNibble(digest) != mapcheck::ExpectedNibble(s.expected, block)) SendBlockReport(block, copy);
}
