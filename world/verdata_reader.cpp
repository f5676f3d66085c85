/*
 * Decodes the patch file's entry table and its three kinds of replacement group from raw bytes.
 * The table parser drops entries whose range leaves the file, so a caller can cut out each
 * remaining entry's bytes and pass them to the matching group parser. A group is answered whole or
 * not at all.
 */
#include "world/verdata_reader.h"

VerdataTable ParseVerdataTable(ByteSpan file) {
  VerdataTable t;
  LeReader in(file);
  if (!in.I32(t.declaredCount) || t.declaredCount <= 0) return t;
  // With 104 bytes in the file, 100 remain after the count word, which is room for 5 entries.
  int64_t room = static_cast<int64_t>(in.Remaining()) / kVerdataEntrySize;
  int64_t count = t.declaredCount;
  if (count > room) {
    t.countTooLarge = true;
    count = room;
  }
  t.entries.reserve(static_cast<std::size_t>(count));
  const int64_t size = static_cast<int64_t>(file.size());
  for (int64_t i = 0; i < count; ++i) {
    VerdataEntry e;
    in.I32(e.file);
    in.I32(e.id);
    in.I32(e.offset);
    in.I32(e.length);
    in.I32(e.extra);
    // The offset is tested only for a positive length; a negative length fails both sides.
    bool usable = e.length == 0 || (e.length > 0 && RangeInside(e.offset, e.length, size));
    if (!usable) {
      ++t.droppedOutside;
      continue;
    }
    t.entries.push_back(e);
  }
  return t;
}

bool ParseAnimDataRecord(LeReader& in, AnimDataRecord& out) {
  if (in.Remaining() < kAnimDataRecordSize) return false;
  for (int8_t& o : out.offsets) in.I8(o);
  in.U8(out.frameIndex);
  in.U8(out.frameCount);
  in.U8(out.interval);
  in.U8(out.startDelay);
  // There are 64 offsets, so a larger count would lead a reader past the array.
  if (out.frameCount > 64) out.frameCount = 64;
  return true;
}

std::optional<std::array<AnimDataRecord, 8>> ParseAnimDataGroup(ByteSpan bytes) {
  LeReader in(bytes);
  std::array<AnimDataRecord, 8> group;
  if (!in.Skip(4)) return std::nullopt;
  for (AnimDataRecord& r : group)
    if (!ParseAnimDataRecord(in, r)) return std::nullopt;
  return group;
}

std::optional<std::array<VerdataHue, 8>> ParseHueGroup(ByteSpan bytes) {
  // With the size checked once here, the reads below need no checks; surplus bytes are ignored.
  if (bytes.size() < static_cast<std::size_t>(kHueGroupSize)) return std::nullopt;
  LeReader in(bytes);
  in.Skip(4);
  std::array<VerdataHue, 8> group;
  for (VerdataHue& h : group) {
    for (uint16_t& c : h.colors) in.U16(c);
    in.U16(h.tableStart);
    in.U16(h.tableEnd);
    in.Bytes(h.name.data(), h.name.size());
    h.name.back() = '\0';
  }
  return group;
}

std::optional<std::vector<VerdataGlyph>> ParseVerdataFont(ByteSpan bytes) {
  LeReader in(bytes);
  std::vector<VerdataGlyph> glyphs(kFontGlyphCount);
  for (VerdataGlyph& g : glyphs) {
    if (!in.U8(g.width) || !in.U8(g.height) || !in.U8(g.third)) return std::nullopt;
    std::size_t n = static_cast<std::size_t>(g.width) * g.height;
    // Tested before the resize, so a glyph claiming 255 x 255 = 65,025 pixels allocates nothing
    // unless its 130,050 bytes are there.
    if (in.Remaining() / 2 < n) return std::nullopt;
    g.pixels.resize(n);
    for (uint16_t& p : g.pixels) in.U16(p);
  }
  return glyphs;
}
