// The binary per-character files ("chardata.mul", "skillgrp.mul") on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/char_data.h"
#include "world/skill_groups.h"

// Gives the same bytes to both parsers; skill groups that parse must also hold valid indexes and
// serialize back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  ParseCharData(bytes);
  if (std::optional<SkillGroups> g = ParseSkillGroups(bytes)) {
    if (g->count < 1 || g->count > kMaxSkillGroups) __builtin_trap();
    for (int32_t group : g->groupOf)
      if (group < 0 || group >= g->count) __builtin_trap();
    // Rebuilding may not produce more bytes than the input had.
    if (BuildSkillGroups(*g).size() > size) __builtin_trap();
  }
  return 0;
}
