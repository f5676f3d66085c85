/*
 * Turns the file's bytes into region records, with the version word choosing one layout for the
 * whole file, and keeps the complete records when a later one is cut short.
 */
#include "world/region_reader.h"

RegionFile ParseRegions(ByteSpan bytes) {
  RegionFile f;
  LeReader in(bytes);
  if (!in.U16(f.version)) return f;
  // The word just read is then the start of the first record's name.
  if (f.version < kRegionVersionFace) in.Seek(0);
  for (int n = 0; n < kRegionSlots; ++n) {
    // An end exactly between two records is normal and does not count as truncation.
    if (in.AtEnd()) break;
    RegionRecord r;
    uint32_t dropped = 0;
    bool ok = in.FixedText(r.name, 40) && in.U16(r.id);
    for (uint16_t& v : r.numbers) ok = ok && in.U16(v);
    ok = ok && in.U32(dropped);
    if (ok && f.version >= kRegionVersionFace) {
      ok = in.FixedText(r.text, 40) && in.U16(r.later[0]) && in.U16(r.later[1]);
      if (f.version == kRegionVersionFace) {
        ok = ok && in.U8(r.flag);
      } else {
        ok = ok && in.U16(r.later[2]) && in.U8(r.flag) && in.U16(r.last);
      }
    }
    if (!ok) {
      f.truncated = true;
      break;
    }
    if (r.id >= kRegionSlots) {
      ++f.skippedIds;
      continue;
    }
    f.records.push_back(std::move(r));
  }
  return f;
}
