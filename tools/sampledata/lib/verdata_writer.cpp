/*
 * Collects patch entries and lays them out as a single file: count, table, then payloads. The Add
 * methods queue entries in call order, and the group helpers encode their records before handing
 * them to Add. Offsets stay 0 until Build, since the table's size depends on how many entries
 * there are.
 */
#include "tools/sampledata/lib/verdata_writer.h"

#include "core/le_bytes.h"
#include "tools/sampledata/lib/animdata_writer.h"
#include "tools/sampledata/lib/art_writer.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/map_writer.h"
#include "tools/sampledata/lib/skills_writer.h"
#include "world/data_file_table.h"

namespace sampledata {

void VerdataBuilder::Add(int32_t file, int32_t id, const std::vector<uint8_t>& bytes, int32_t extra) {
  entries_.push_back({{file, id, 0, static_cast<int32_t>(bytes.size()), extra}, bytes, false});
}

void VerdataBuilder::AddDeletion(int32_t file, int32_t id, int32_t extra) {
  // The raw flag makes Build keep offset 0 and append no bytes.
  entries_.push_back({{file, id, 0, 0, extra}, {}, true});
}

void VerdataBuilder::AddRaw(const VerdataEntry& entry) { entries_.push_back({entry, {}, true}); }

void VerdataBuilder::AddAnimGroup(int32_t group, const std::array<AnimDataRecord, 8>& records) {
  Add(kVerdataAnimFile, group, EncodeAnimDataGroup(records));
}

void VerdataBuilder::AddHueGroup(int32_t group, const std::array<VerdataHue, 8>& hues) {
  std::vector<uint8_t> b;
  // The group opens with a 32-bit header, written as 0, ahead of its eight hues.
  PutLE32(b, 0);
  for (const VerdataHue& h : hues) {
    for (uint16_t c : h.colors) PutLE16(b, c);
    PutLE16(b, h.tableStart);
    PutLE16(b, h.tableEnd);
    for (char c : h.name) b.push_back(static_cast<uint8_t>(c));
  }
  Add(kVerdataHueFile, group, b);
}

std::vector<uint8_t> VerdataBuilder::Build() const {
  std::vector<uint8_t> out;
  PutLE32(out, static_cast<uint32_t>(entries_.size()));
  // Payloads start right after the table: with three entries, at 4 + 3 * 20 = 64. Each further
  // offset adds the bytes queued so far, so it must be taken before the insert below.
  int32_t at = 4 + kVerdataEntrySize * static_cast<int32_t>(entries_.size());
  std::vector<uint8_t> data;
  for (const Pending& p : entries_) {
    VerdataEntry e = p.entry;
    if (!p.raw) {
      e.offset = at + static_cast<int32_t>(data.size());
      data.insert(data.end(), p.bytes.begin(), p.bytes.end());
    }
    PutLE32(out, static_cast<uint32_t>(e.file));
    PutLE32(out, static_cast<uint32_t>(e.id));
    PutLE32(out, static_cast<uint32_t>(e.offset));
    PutLE32(out, static_cast<uint32_t>(e.length));
    PutLE32(out, static_cast<uint32_t>(e.extra));
  }
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

VerdataBuilder SampleVerdata() {
  VerdataBuilder v;
  v.Add(kArt, kLandSand, LandArtBytes(static_cast<uint16_t>((30 << 10) | (27 << 5) | 18)));
  v.Add(kSkills, 48, EncodeSkillRecord({1, "Old Lore"}));
  std::array<AnimDataRecord, 8> group{};
  // The patch carries a whole group of eight, so the wheel's neighbours are copied from the sample
  // data to keep their animation. Ids without a record stay zeroed.
  for (int i = 0; i < 8; ++i) {
    auto it = SampleAnimData().find((kStaticWheel / 8) * 8 + i);
    if (it != SampleAnimData().end()) group[static_cast<std::size_t>(i)] = it->second;
  }
  group[kStaticWheel % 8].interval = 3;
  v.AddAnimGroup(kStaticWheel / 8, group);
  return v;
}

bool WriteSampleVerdata(const std::string& folder) { return WriteFile(folder, "verdata.mul", SampleVerdata().Build()); }

}  // namespace sampledata
