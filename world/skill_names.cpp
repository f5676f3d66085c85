/*
 * Keeps one process-wide list of skill names together with an index of skill numbers in name
 * order. Both ways of filling it, from the data cache or from a given list, replace the names and
 * then call Sort, so list and index keep the same length. The getters read that shared state and
 * find it empty until one of the two has run.
 */
#include "world/skill_names.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "world/data_cache.h"
#include "world/data_file_table.h"

namespace {

struct SkillTable {
  std::vector<SkillName> skills;
  std::vector<uint8_t> sorted;
};
SkillTable& T() {
  static SkillTable t;
  return t;
}

// The extra byte takes in the shorter name's terminating zero, so "Ab" sorts before "Abc": three
// bytes are compared and 0 is below 'c'.
bool NameGreater(const std::string& a, const std::string& b) {
  // Unsigned byte-by-byte comparison.
  return std::memcmp(a.c_str(), b.c_str(), std::min(a.size(), b.size()) + 1) > 0;
}

void Sort() {
  SkillTable& t = T();
  t.sorted.resize(t.skills.size());
  // A byte is wide enough because both fillers hold the list to 49 slots.
  for (std::size_t i = 0; i < t.sorted.size(); ++i) t.sorted[i] = static_cast<uint8_t>(i);
  // Exchange passes over neighbouring pairs until one makes no swap: equal names keep their order.
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (std::size_t i = 0; i + 1 < t.sorted.size(); ++i) {
      if (NameGreater(t.skills[t.sorted[i]].name, t.skills[t.sorted[i + 1]].name)) {
        std::swap(t.sorted[i], t.sorted[i + 1]);
        swapped = true;
      }
    }
  }
}

}  // namespace

SkillName ParseSkillRecord(ByteSpan record) {
  SkillName s;
  if (record.empty()) return s;
  s.flag = record[0];
  // A record of 100 bytes gives min(99, 79) = 79 characters.
  std::size_t n = std::min<std::size_t>(record.size() - 1, kSkillNameLimit);
  const char* p = reinterpret_cast<const char*>(record.data() + 1);
  std::size_t len = 0;
  while (len < n && p[len] != '\0') ++len;
  s.name.assign(p, len);
  return s;
}

void LoadSkillNames() {
  std::vector<SkillName> skills(kSkillSlots);
  for (int i = 0; i < kSkillSlots; ++i) {
    int32_t length = 0, extra = 0;
    const uint8_t* p = CDHDCache::GetCacheItem(kSkillsIdx, kSkills, i, &length, &extra);
    if (p && length > 0) skills[static_cast<std::size_t>(i)] = ParseSkillRecord(ByteSpan(p, static_cast<std::size_t>(length)));
  }
  T().skills = std::move(skills);
  Sort();
}

void SetSkillNames(const std::vector<SkillName>& names) {
  T().skills.assign(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(names.size(), kSkillSlots)));
  Sort();
}

int SkillCount() { return static_cast<int>(T().skills.size()); }

// The pointer is good only until the list is next replaced.
const SkillName* GetSkillName(int skill) {
  if (skill < 0 || skill >= SkillCount()) return nullptr;
  return &T().skills[static_cast<std::size_t>(skill)];
}

const std::vector<uint8_t>& SkillSortIndex() { return T().sorted; }

void skill_names::ResetForTests() { T() = SkillTable{}; }
