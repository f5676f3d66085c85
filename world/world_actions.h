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
class CMobile;
class CSequence;

// One action animation of a mobile, as CMobile::Animate is asked for it.
struct MobileAction {
  int action = 0;
  int frameCount = 0;
  int delay = 0;
  int repeatCount = 0;
  int reverse = 0;
  int bounce = 0;
};

struct WorldActionHooks : HookTable {
  WorldActionHooks() : HookTable("WorldActions") {}
  // A finished client packet (id byte first) for the game connection.
  Hook<void(const std::vector<uint8_t>& packet)> sendPacket{this, "sendPacket"};
  // The packets the world model sends, built by the network: a walk request (the direction byte
  // with the run bit 0x80, the sequence, the fast-walk key), the resynchronisation request, and a
  // map block whose digest differs from the expected one (196 bytes).
  Hook<void(uint8_t direction, uint8_t sequence, uint32_t walkKey)> sendWalkRequest{this, "sendWalkRequest"};
  Hook<void()> sendResyncRequest{this, "sendResyncRequest"};
  Hook<void(uint32_t block, const uint8_t* bytes)> sendMapBlockReport{this, "sendMapBlockReport"};
  Hook<void(int hue, int font, const char* text)> showSystemMessage{this, "showSystemMessage"};
  Hook<void(const char* command, int kind)> startTargetedCommand{this, "startTargetedCommand"};
  // A window of the object is open: bring it to the front and answer true.
  Hook<bool(CObj* object)> bringObjectWindowToFront{this, "bringObjectWindowToFront"};
  // The stack-amount window for an object (gump id 49), or null.
  Hook<CGump*(CObj* object)> openStackGump{this, "openStackGump"};
  // While a graphical sequence is being recorded, a mobile's action goes into it instead of playing:
  // answers true when it was recorded.
  Hook<bool(CMobile* mobile, const MobileAction& action)> recordAnimation{this, "recordAnimation"};
  // The action a sequence waited for ended: the sequence moves on.
  Hook<void(CSequence* sequence)> advanceSequence{this, "advanceSequence"};
  // The stack window just opened takes the mouse, pressed at its centre.
  Hook<void(CGump* stack)> pressStackGump{this, "pressStackGump"};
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
  // A sound of the player's own, when sound is on: no loop, no pitch change, no second copy.
  Hook<void(int soundId, int pan, int attenuation)> playSoundIfEnabled{this, "playSoundIfEnabled"};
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
