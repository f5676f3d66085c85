#include "world/world_actions.h"

#include "core/tick_source.h"
#include "media/sound_manager.h"

namespace {
WorldActionHooks& H() {
  static WorldActionHooks h;
  return h;
}
void PutBE32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 3; i >= 0; --i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
}  // namespace

WorldActionHooks& WorldActions() { return H(); }
void ResetWorldActionsForTests() {
  H() = WorldActionHooks{};
  ProgramLightLevel() = 0;
}

int32_t& ProgramLightLevel() {
  static int32_t level = 0;
  return level;
}

void SendDoubleClick(uint32_t serial) {
  std::vector<uint8_t> p{0x06};
  PutBE32(p, serial);
  if (H().sendPacket) H().sendPacket(p);
}

void SendPickUpItem(uint32_t serial, uint16_t amount) {
  std::vector<uint8_t> p{0x07};
  PutBE32(p, serial);
  p.push_back(static_cast<uint8_t>(amount >> 8));
  p.push_back(static_cast<uint8_t>(amount));
  if (H().sendPacket) H().sendPacket(p);
}

void ShowWorldSystemMessage(int hue, int font, const char* text) {
  if (H().showSystemMessage) H().showSystemMessage(hue, font, text);
}

void DirtyObjectLight(CObj* object) {
  if (H().dirtyObjectLight) H().dirtyObjectLight(object);
}

std::u16string LocalizedString(uint32_t number) {
  if (H().localizedString) return H().localizedString(number);
  std::string s = "Error (TID): " + std::to_string(number);
  return std::u16string(s.begin(), s.end());
}

void PlayWorldSound(int soundId, bool positioned, int x, int y) {
  if (H().playSound) {
    H().playSound(soundId, positioned, x, y);
    return;
  }
  if (!positioned) SoundManager::PlaySound(soundId, 0, -1000, 0, 14, 1);
}

std::string UserLanguageCode() { return H().userLanguage ? H().userLanguage() : std::string("enu"); }

uint32_t WorldNow() { return H().now ? H().now() : TickSource(); }
