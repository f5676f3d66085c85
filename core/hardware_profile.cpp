/*
 * Surveys the machine into an HWProfile and moves profile bytes between a packet image and the
 * settings store. The kFields table drives both directions: SaveHWProfile writes each listed byte
 * range as hex text, and LoadHWProfile turns that text back into bytes.
 */
#include "core/hardware_profile.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/settings_store.h"
#include "platform/system_survey.h"

namespace {

struct StoredField {
  const char* name;
  std::size_t offset;
  std::size_t size;
};
// The ranges adjoin from offset 1 to 140, so byte 0 and bytes 141 to 148 stay outside load and
// save. No size may exceed 32, the length of the buffer in LoadHWProfile.
constexpr StoredField kFields[] = {
    {"processorType", 1, 1},          {"processorClock", 2, 2},         {"nProcessors", 4, 1},
    {"szVideoCardDescrip1", 5, 32},   {"szVideoCardDescrip2", 37, 32},  {"szModemManufacturer", 69, 32},
    {"szModemDescrip", 101, 32},      {"totalRAMInMB", 133, 2},         {"largestPartitionInMB", 135, 2},
    {"timeZoneBias", 137, 4},
};

std::string StoreName(const StoredField& f) { return std::string("HWProfile\\") + f.name; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The clamp comes before the narrowing cast: 64 GiB is 65536 MB, which would otherwise wrap to 0
// instead of giving 65535.
uint16_t MegabytesOf(uint64_t bytes) { return static_cast<uint16_t>(std::min<uint64_t>(bytes >> 20, 65535)); }

void CopyText(char (&field)[32], const std::string& text) {
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text.data(), std::min(text.size(), sizeof field - 1));
}

}  // namespace

int32_t& TimeZoneHours() {
  static int32_t hours = 0;
  return hours;
}

uint32_t ReadProcessorClock() { return platform::SurveySystem().processorMHz; }

int GetHWProfile(HWProfile& p) {
  platform::SystemSurvey s = platform::SurveySystem();
  switch (s.processorFamily) {
    case 386: p.processorType = 1; break;
    case 486: p.processorType = 2; break;
    case 586: p.processorType = 3; break;
    default: p.processorType = 4; break;
  }
  p.processorClock = s.processorMHz > 750 ? 0 : static_cast<uint16_t>(s.processorMHz);
  p.nProcessors = static_cast<uint8_t>(std::min<uint32_t>(s.processors, 255));
  if (!s.timeZoneKnown) return 0;
  p.timeZoneBias = s.timeZoneBiasMinutes;
  // Integer division drops the part hour toward zero: 330 minutes give 5, -210 give -3.
  TimeZoneHours() = s.timeZoneBiasMinutes / 60;
  CopyText(p.szModemManufacturer, s.modemManufacturer);
  CopyText(p.szModemDescrip, s.modemModel);
  CopyText(p.szVideoCardDescrip1, s.displayDriver[0]);
  CopyText(p.szVideoCardDescrip2, s.displayDriver[1]);
  p.totalRAMInMB = MegabytesOf(s.totalMemoryBytes);
  p.largestPartitionInMB = MegabytesOf(s.largestFixedDiskBytes);
  return 1;
}

int LoadHWProfile(uint8_t* packet) {
  if (!packet) return 0;
  for (const StoredField& f : kFields) {
    std::optional<std::string> value = platform::GetSetting(StoreName(f));
    // Two digits make a byte, so an odd length is refused. A shorter value passes, and the rest of
    // the field becomes zero. On a refusal the fields before this one are already in the packet.
    if (!value || value->size() % 2 != 0 || value->size() / 2 > f.size) return 0;
    uint8_t bytes[32] = {};
    for (std::size_t i = 0; i < value->size() / 2; ++i) {
      int hi = HexDigit((*value)[2 * i]), lo = HexDigit((*value)[2 * i + 1]);
      if (hi < 0 || lo < 0) return 0;
      bytes[i] = static_cast<uint8_t>(hi << 4 | lo);
    }
    std::memcpy(packet + f.offset, bytes, f.size);
  }
  return 1;
}

bool SaveHWProfile(const uint8_t* packet) {
  if (!packet) return false;
  static const char kHex[] = "0123456789abcdef";
  bool ok = true;
  for (const StoredField& f : kFields) {
    std::string hex;
    for (std::size_t i = 0; i < f.size; ++i) {
      hex.push_back(kHex[packet[f.offset + i] >> 4]);
      hex.push_back(kHex[packet[f.offset + i] & 15]);
    }
    // SetSetting stands first so that one failed write does not keep the remaining fields from
    // being stored.
    ok = platform::SetSetting(StoreName(f), hex) && ok;
  }
  return ok;
}
