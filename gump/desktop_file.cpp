/*
 * Converts the desktop file between its bytes and a list of records, both ways, without touching
 * files or windows. Parsing takes the serial, then loops: a type byte, the payload size looked up
 * for it, a check that it all fits, and only then the field-by-field read. Building walks the
 * records and appends the same fields through a small little-endian writer. The size table, the
 * reading switch and the writing switch describe one layout three times, so a change to a record
 * type has to be made in all three.
 */
#include "gump/desktop_file.h"

#include "core/le_bytes.h"

namespace {

// Appends little-endian values to a vector it only borrows, so the vector must outlive the writer.
class Writer {
 public:
  explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
  void U8(uint8_t v) { out_.push_back(v); }
  void Flag8(bool v) { U8(v ? 1 : 0); }
  // Keeps only the low 16 bits: a width of 70000 is stored as 4464 and reads back as that.
  void U16(int32_t v) {
    uint8_t b[2];
    StoreLE16(b, static_cast<uint16_t>(v));
    out_.insert(out_.end(), b, b + 2);
  }
  void U32(uint32_t v) {
    uint8_t b[4];
    StoreLE32(b, v);
    out_.insert(out_.end(), b, b + 4);
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }

 private:
  std::vector<uint8_t>& out_;
};

// The payload of one record; the caller has checked that it is all there.
DesktopRecord ReadPayload(uint8_t type, const uint8_t* p) {
  DesktopRecord r;
  r.type = type;
  // The readers share p by reference and each moves it on, so the order of the statements below is
  // the order of the bytes on disk. Swapping two reads would misplace every later field of the
  // record.
  auto i32 = [&p]() {
    const int32_t v = LoadLE32s(p);
    p += 4;
    return v;
  };
  auto u16 = [&p]() {
    const uint16_t v = LoadLE16(p);
    p += 2;
    return v;
  };
  // Any byte other than 1, such as 2 or 255, reads as false.
  auto flag8 = [&p]() { return *p++ == 1; };
  switch (type) {
    case kDskPaperdoll: case kDskStatus: case kDskClientCfg: case kDskFighting:
      r.x = i32(); r.y = i32(); r.minimised = flag8();
      break;
    case kDskText: case kDskSkills:
      r.x = i32(); r.y = i32(); r.minimised = flag8(); r.width = u16(); r.height = u16();
      break;
    case kDskContainer:
      r.x = i32(); r.y = i32(); r.serial = static_cast<uint32_t>(i32()); r.minimised = flag8();
      break;
    case kDskSpellbook:
      r.x = i32(); r.y = i32(); r.minimised = flag8(); r.leftPage = *p++; r.serial = static_cast<uint32_t>(i32());
      break;
    case kDskSpellIcon:
      r.x = i32(); r.y = i32(); r.spell = *p++;
      break;
    case kDskObjectHelp:
      r.x = i32(); r.y = i32();
      break;
    case kDskChat:
      r.x = i32(); r.y = i32(); r.width = i32(); r.height = i32(); r.rightColumnWidth = i32();
      r.inputAreaHeight = i32(); r.minimised = i32() != 0; r.open = i32() != 0;
      break;
    case kDskGMChat: case kDskMsgHome: case kDskMsgList:
      r.x = i32(); r.y = i32(); r.width = i32(); r.height = i32(); r.minimised = i32() != 0; r.open = i32() != 0;
      break;
    case kDskRadar:
      r.x = i32(); r.y = i32(); r.large = flag8();
      break;
    case kDskOldGameWindow: case kDskGameWindow:
      r.x = i32(); r.y = i32(); r.windowX = i32(); r.windowY = i32(); r.width = i32(); r.height = i32();
      // The old type ends after its six numbers (24 bytes). Reading a flag here would take the
      // next record's type byte, so maximised keeps its default of false.
      if (type == kDskGameWindow) r.maximised = flag8();
      break;
    default:
      break;
  }
  return r;
}

}  // namespace

// Sums of the field sizes: a paperdoll is 4 + 4 + 1 = 9, a spellbook 4 + 4 + 1 + 1 + 4 = 14, a
// chat eight i32 = 32. The parser steps by these numbers, so a wrong one would shift all the
// records after it.
std::size_t DesktopPayloadSize(uint8_t type) {
  switch (type) {
    case kDskPaperdoll: case kDskStatus: case kDskClientCfg: case kDskFighting: case kDskSpellIcon: case kDskRadar:
      return 9;
    case kDskText: case kDskSkills: case kDskContainer: return 13;
    case kDskSpellbook: return 14;
    case kDskObjectHelp: return 8;
    case kDskChat: return 32;
    case kDskOldGameWindow: case kDskGMChat: case kDskMsgHome: case kDskMsgList: return 24;
    case kDskGameWindow: return 25;
    default: return 0;
  }
}

std::optional<DesktopFile> ParseDesktopFile(std::span<const uint8_t> bytes) {
  // Exactly 4 bytes is a valid file with a serial and no records.
  if (bytes.size() < 4) return std::nullopt;
  DesktopFile file;
  file.serial = LoadLE32(bytes.data());
  std::size_t at = 4;
  while (at < bytes.size()) {
    const uint8_t type = bytes[at++];
    // Only the type byte itself is passed over; the byte after it is taken as the next type.
    if (type > kDskLastType) continue;
    const std::size_t size = DesktopPayloadSize(type);
    // ReadPayload does no bounds checks of its own and relies on this one. Records read before the
    // cut one are kept.
    if (!RangeInside(static_cast<int64_t>(at), static_cast<int64_t>(size), static_cast<int64_t>(bytes.size()))) {
      file.cutShort = true;
      break;
    }
    file.records.push_back(ReadPayload(type, bytes.data() + at));
    at += size;
  }
  return file;
}

std::vector<uint8_t> BuildDesktopFile(const DesktopFile& file) {
  std::vector<uint8_t> out;
  // 16 bytes a record is an estimate to save reallocations, not a limit; a chat record takes 33
  // with its type byte.
  out.reserve(4 + file.records.size() * 16);
  Writer w(out);
  w.U32(file.serial);
  for (const DesktopRecord& r : file.records) {
    if (r.type > kDskLastType) continue;
    w.U8(r.type);
    switch (r.type) {
      case kDskPaperdoll: case kDskStatus: case kDskClientCfg: case kDskFighting:
        w.I32(r.x); w.I32(r.y); w.Flag8(r.minimised);
        break;
      case kDskText: case kDskSkills:
        w.I32(r.x); w.I32(r.y); w.Flag8(r.minimised); w.U16(r.width); w.U16(r.height);
        break;
      case kDskContainer:
        w.I32(r.x); w.I32(r.y); w.U32(r.serial); w.Flag8(r.minimised);
        break;
      case kDskSpellbook:
        w.I32(r.x); w.I32(r.y); w.Flag8(r.minimised); w.U8(r.leftPage); w.U32(r.serial);
        break;
      case kDskSpellIcon:
        w.I32(r.x); w.I32(r.y); w.U8(r.spell);
        break;
      case kDskObjectHelp:
        w.I32(r.x); w.I32(r.y);
        break;
      case kDskChat:
        w.I32(r.x); w.I32(r.y); w.I32(r.width); w.I32(r.height); w.I32(r.rightColumnWidth);
        w.I32(r.inputAreaHeight); w.I32(r.minimised ? 1 : 0); w.I32(r.open ? 1 : 0);
        break;
      case kDskGMChat: case kDskMsgHome: case kDskMsgList:
        w.I32(r.x); w.I32(r.y); w.I32(r.width); w.I32(r.height); w.I32(r.minimised ? 1 : 0); w.I32(r.open ? 1 : 0);
        break;
      case kDskRadar:
        w.I32(r.x); w.I32(r.y); w.Flag8(r.large);
        break;
      case kDskOldGameWindow: case kDskGameWindow:
        w.I32(r.x); w.I32(r.y); w.I32(r.windowX); w.I32(r.windowY); w.I32(r.width); w.I32(r.height);
        if (r.type == kDskGameWindow) w.Flag8(r.maximised);
        break;
      default:
        break;
    }
  }
  return out;
}
