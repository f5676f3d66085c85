#pragma once
// What the world model asks of the subsystems around it when it acts: sending a packet, showing a
// system message, starting a targeted command, opening the stack-amount and drag windows, the
// light code, the localized strings, the sounds and the clock. The program's wiring installs every
// entry; tests may install recorders of their own.
#include <cstdint>
#include <string>
#include <vector>

#include "core/hook.h"

class CObj;
class CGump;
class CDrawItem;

struct WorldActionHooks : HookTable {
  WorldActionHooks() : HookTable("WorldActions") {}
  // A finished client packet (id byte first) for the game connection.
  Hook<void(const std::vector<uint8_t>& packet)> sendPacket{this, "sendPacket"};
  Hook<void(int hue, int font, const char* text)> showSystemMessage{this, "showSystemMessage"};
  Hook<void(const char* command, int kind)> startTargetedCommand{this, "startTargetedCommand"};
  // A window of the object is open: bring it to the front and answer true.
  Hook<bool(CObj* object)> bringObjectWindowToFront{this, "bringObjectWindowToFront"};
  // The stack-amount window for an object (gump id 49), or null.
  Hook<CGump*(CObj* object)> openStackGump{this, "openStackGump"};
  // The drag window of the item just picked up, or null.
  Hook<CGump*()> createDragGump{this, "createDragGump"};
  // The light code recomputes (or forgets) an object's light.
  Hook<void(CObj* object)> dirtyObjectLight{this, "dirtyObjectLight"};
  // The localized string of a message number.
  Hook<std::u16string(uint32_t number)> localizedString{this, "localizedString"};
  // The game view forgets the movable item or the mobile under the mouse.
  Hook<void(CObj* object)> forgetHoveredObject{this, "forgetHoveredObject"};
  // The topmost pickable draw item at a game-view point, or null; land tiles are left out when
  // excludeLand is set.
  Hook<CDrawItem*(int x, int y, int excludeLand)> pickDrawItem{this, "pickDrawItem"};
  // A sound effect: unpositioned (the player's), or at a world cell.
  Hook<void(int soundId, bool positioned, int x, int y)> playSound{this, "playSound"};
  // The user's language code for 16-bit barks.
  Hook<std::string()> userLanguage{this, "userLanguage"};
  // "Now" in milliseconds for the object code.
  Hook<uint32_t()> now{this, "now"};
};
WorldActionHooks& WorldActions();
// Tests: every entry empty and the light level 0.
namespace world_actions {
void ResetForTests();
}  // namespace world_actions

// The program-wide light level the player's personal light adds to (0 daylight, larger darker).
int32_t& ProgramLightLevel();

// Sends the double-click packet 0x06 and the pick-up packet 0x07.
void SendDoubleClick(uint32_t serial);
void SendPickUpItem(uint32_t serial, uint16_t amount);
void ShowWorldSystemMessage(int hue, int font, const char* text);
void DirtyObjectLight(CObj* object);
std::u16string LocalizedString(uint32_t number);
void PlayWorldSound(int soundId, bool positioned, int x, int y);
std::string UserLanguageCode();
uint32_t WorldNow();
