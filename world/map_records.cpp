/*
 * Decodes packed map-file bytes field by field into vectors of records, walking the input in fixed
 * steps, so the result does not depend on struct padding.
 */
#include "world/map_records.h"

std::vector<StaticRecord> ParseStaticRecords(ByteSpan bytes) {
  std::vector<StaticRecord> out;
  out.reserve(bytes.size() / kStaticRecordSize);
  // Testing the end of the record, not its start, guards the reads: 20 bytes give records at 0 and
  // 7, and the 6 bytes from 14 stay unread.
  for (std::size_t at = 0; at + kStaticRecordSize <= bytes.size(); at += kStaticRecordSize) {
    const uint8_t* p = bytes.data() + at;
    out.push_back(StaticRecord{LoadLE16(p), p[2], p[3], static_cast<int8_t>(p[4]), LoadLE16(p + 5)});
  }
  return out;
}

MultiComponentRecord ReadMultiRecord(const uint8_t* p, bool bigEndian) {
  auto u16 = [&](std::size_t at) {
    return bigEndian ? static_cast<uint16_t>((p[at] << 8) | p[at + 1]) : LoadLE16(p + at);
  };
  // In network order the high half comes first: bytes 00 01 00 02 give 0x00010002.
  uint32_t flags = bigEndian ? (static_cast<uint32_t>(u16(8)) << 16) | u16(10) : LoadLE32(p + 8);
  return MultiComponentRecord{u16(0), static_cast<int16_t>(u16(2)), static_cast<int16_t>(u16(4)),
                              static_cast<int16_t>(u16(6)), flags};
}

std::vector<MultiComponentRecord> ParseMultiRecords(ByteSpan bytes) {
  std::vector<MultiComponentRecord> out;
  out.reserve(bytes.size() / kMultiRecordSize);
  for (std::size_t at = 0; at + kMultiRecordSize <= bytes.size(); at += kMultiRecordSize)
    out.push_back(ReadMultiRecord(bytes.data() + at, false));
  return out;
}
