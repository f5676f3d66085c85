#pragma once
// What the world model asks of the subsystems around it when it acts: sending a packet, showing a
// system message, starting a targeted command, opening the stack-amount and drag windows, the
// light code and the localized strings. The network, gump, light and language code install their
// answers as they come; until then each does nothing (or answers its neutral value) and tests may
// record the calls.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CObj;
class CGump;

struct WorldActionHooks {
  std::function<void(const std::vector<uint8_t>& packet)> sendPacket;
  std::function<void(int hue, int font, const char* text)> showSystemMessage;
  std::function<void(const char* command, int kind)> startTargetedCommand;
  // A window of the object is open: bring it to the front and answer true.
  std::function<bool(CObj* object)> bringObjectWindowToFront;
  // The stack-amount window for an object (gump id 49), or null.
  std::function<CGump*(CObj* object)> openStackGump;
  // The drag window of the item just picked up, or null.
  std::function<CGump*()> createDragGump;
  // The light code recomputes (or forgets) an object's light.
  std::function<void(CObj* object)> dirtyObjectLight;
  // The localized string of a message number.
  std::function<std::u16string(uint32_t number)> localizedString;
  // The game view forgets the movable item or the mobile under the mouse.
  std::function<void(CObj* object)> forgetHoveredObject;
  // The topmost pickable draw item at a screen point.
  std::function<class CDrawItem*(int x, int y)> pickDrawItem;
  // A sound effect: unpositioned (the player's), or at a world cell.
  std::function<void(int soundId, bool positioned, int x, int y)> playSound;
  // The user's language code for 16-bit barks.
  std::function<std::string()> userLanguage;
  // "Now" in milliseconds for the object code (the tick source by default).
  std::function<uint32_t()> now;
};
WorldActionHooks& WorldActions();
void ResetWorldActionsForTests();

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
