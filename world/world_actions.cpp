/*
 * Passes the world model's requests to one shared hook table. The two packets built here are an id
 * byte followed by big-endian fields, handed over complete to sendPacket, while the light level is
 * a separate shared integer that callers can change through its reference.
 */
#include "world/world_actions.h"

namespace {
// Pushes the highest byte first: 0x40001234 becomes 40 00 12 34.
void PutBE32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 3; i >= 0; --i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
}  // namespace

WorldActionHooks& WorldActions() { return HookTableInstance<WorldActionHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (WorldActions(), true);
void world_actions::ResetForTests() {
  WorldActions().ResetForTests();
  ProgramLightLevel() = 0;
}

int32_t& ProgramLightLevel() {
  static int32_t level = 0;
  return level;
}

void SendDoubleClick(uint32_t serial) {
  std::vector<uint8_t> p{0x06};
  PutBE32(p, serial);
  WorldActions().sendPacket(p);
}

void SendPickUpItem(uint32_t serial, uint16_t amount) {
  std::vector<uint8_t> p{0x07};
  PutBE32(p, serial);
  // High byte first again: an amount of 300 is sent as 01 2C, making seven bytes in all.
  p.push_back(static_cast<uint8_t>(amount >> 8));
  p.push_back(static_cast<uint8_t>(amount));
  WorldActions().sendPacket(p);
}

void ShowWorldSystemMessage(int hue, int font, const char* text) { WorldActions().showSystemMessage(hue, font, text); }

void DirtyObjectLight(CObj* object) { WorldActions().dirtyObjectLight(object); }

std::u16string LocalizedString(uint32_t number) { return WorldActions().localizedString(number); }

void PlayWorldSound(int soundId, bool positioned, int x, int y) { WorldActions().playSound(soundId, positioned, x, y); }

std::string UserLanguageCode() { return WorldActions().userLanguage(); }

uint32_t WorldNow() { return WorldActions().now(); }
