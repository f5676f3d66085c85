/*
 * Reads an address and port from a setting by strict hand parsing; both outputs are zeroed first
 * and filled only after the whole text has passed.
 */
#include "core/address_setting.h"

#include <cstdlib>
#include <string>

#include "platform/settings_store.h"

bool ReadAddressSetting(const char* name, uint32_t& address, uint16_t& port) {
  address = 0;
  port = 0;
  std::optional<std::string> value = platform::GetSetting(name);
  if (!value) return false;
  uint32_t parts[4] = {};
  const char* p = value->c_str();
  for (int i = 0; i < 4; ++i) {
    char* end = nullptr;
    // strtoul alone would accept leading blanks or a sign.
    if (*p < '0' || *p > '9') return false;
    unsigned long v = std::strtoul(p, &end, 10);
    if (v > 255 || end - p > 3 || *end != (i < 3 ? '.' : ',')) return false;
    parts[i] = static_cast<uint32_t>(v);
    p = end + 1;
  }
  char* end = nullptr;
  if (*p < '0' || *p > '9') return false;
  unsigned long v = std::strtoul(p, &end, 10);
  if (*end != 0 || v == 0 || v > 65535) return false;
  address = parts[0] << 24 | parts[1] << 16 | parts[2] << 8 | parts[3];
  port = static_cast<uint16_t>(v);
  return true;
}
