// The world model's tables: what it asks when it acts, the game data it reads, how figures measure.
#include <string>
#include <vector>

#include "app/targeting.h"
#include "app/wire_parts.h"
#include "core/cliloc.h"
#include "core/language_manager.h"
#include "core/random.h"
#include "core/tick_source.h"
#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "gump/mouse_manager.h"
#include "media/sound_manager.h"
#include "net/network.h"
#include "net/packet_codec.h"
#include "net/packet_lengths.h"
#include "net/world_packets.h"
#include "render/art.h"
#include "render/graphic_manager.h"
#include "render/gump_art.h"
#include "scene/culling.h"
#include "scene/effect_sequence.h"
#include "scene/figure_box.h"
#include "scene/light_sources.h"
#include "scene/picking.h"
#include "scene/weather_manager.h"
#include "windows/drag_gump.h"
#include "windows/map_gump.h"
#include "windows/text_manager.h"
#include "world/body_types.h"
#include "world/container_obj.h"
#include "world/game_data_links.h"
#include "world/map_manager.h"
#include "world/player_movement.h"
#include "world/seasons.h"
#include "world/world_actions.h"

namespace {

// Copies the packet's bytes into a vector and looks up the sendPacket entry at each call instead
// of calling SendPacketBytes itself. A sender installed later in that entry, by a test for
// instance, therefore also receives the walk, resync and map block packets.
void SendBuiltThroughWorld(const PacketBuffer& p) {
  WorldActions().sendPacket(std::vector<uint8_t>(p.data(), p.data() + p.size()));
}

// The window open for the object (a course map's), raised; false when none is open.
bool BringObjectWindowToFront(CObj* object) {
  CGump* open = CGumpManager::FindObjectGump(object, false, false, CGumpManager::Head(), false);
  if (!open) return false;
  open->BringToFront(false);
  return true;
}

// x and y count only when positioned is true. They are narrowed to 16 bits, so a coordinate must
// lie within -32768..32767: 70000 would arrive as 4464.
void PlayObjectSound(int soundId, bool positioned, int x, int y) {
  if (positioned)
    SoundManager::PlaySoundAt(soundId, static_cast<int16_t>(x), static_cast<int16_t>(y), 1.0f, 0, 14, 1);
  else
    SoundManager::PlaySound(soundId, 0, -1000, 0, 14, 1);
}

// The art image of the last lookup; its bytes stay valid until the next art lookup.
const ArtImage* LatestArtImage(int32_t artId) {
  // One image is shared by all calls, so a pointer from an earlier call shows the newer lookup's
  // image. A lookup that finds no valid art overwrites it too and returns null; a negative id
  // returns before touching it.
  static ArtImage latest;
  if (artId < 0) return nullptr;
  latest = ReadArtImage(GetArt(static_cast<uint32_t>(artId)));
  return latest.Valid() ? &latest : nullptr;
}

// Measures through a local image, so the one LatestArtImage handed out is not overwritten, but
// GetArt still runs and counts as an art lookup for the lifetime of those bytes. On false, width
// and height keep the caller's values.
bool ArtSizeFromArtFile(int32_t artId, int32_t& width, int32_t& height) {
  // Tested before the cast, which would turn -1 into id 4294967295.
  if (artId < 0) return false;
  ArtImage art = ReadArtImage(GetArt(static_cast<uint32_t>(artId)));
  if (!art.Valid()) return false;
  width = art.width;
  height = art.height;
  return true;
}

bool GumpSizeFromGumpFile(int32_t gumpId, int32_t& width, int32_t& height) {
  if (gumpId < 0) return false;
  // The size is read into locals first, so a failed lookup leaves the caller's width and height
  // alone. A size with one empty side, such as 0 by 20, counts as a failure.
  int32_t w = 0, h = 0;
  GetGumpSize(static_cast<uint32_t>(gumpId), w, h);
  if (w <= 0 || h <= 0) return false;
  width = w;
  height = h;
  return true;
}

MovementEntry AnimInfoMovement(int body) {
  const AnimInfoEntry& e = TheAnimInfoTable()[static_cast<std::size_t>(body)];
  return MovementEntry{e.walk, e.run};
}

void WireWorldActions() {
  WorldActionHooks& w = WorldActions();
  w.sendPacket = &SendPacketBytes;
  w.showSystemMessage = [](int hue, int font, const char* text) { ShowSystemMessage(hue, font, text); };
  w.startTargetedCommand = [](const char* command, int kind) { StartTargetedCommand(command, kind, 0); };
  w.bringObjectWindowToFront = &BringObjectWindowToFront;
  w.openStackGump = [](CObj* object) { return CGumpManager::OpenGump(object, 49); };
  // The world's packets go out through sendPacket, as every other packet of the world model does.
  w.sendWalkRequest = [](uint8_t direction, uint8_t sequence, uint32_t walkKey) {
    // This sender and the two below share one pattern: build into a local buffer, then hand it to
    // SendBuiltThroughWorld, which copies the bytes before the buffer goes out of scope.
    PacketBuffer p;
    BuildWalkRequest(p, direction, sequence, walkKey);
    SendBuiltThroughWorld(p);
  };
  w.sendResyncRequest = [] {
    PacketBuffer p;
    BuildResyncRequest(p);
    SendBuiltThroughWorld(p);
  };
  w.sendMapBlockReport = [](uint32_t block, const uint8_t* bytes) {
    PacketBuffer p;
    BuildMapBlockReport(p, block, bytes);
    SendBuiltThroughWorld(p);
  };
  w.recordAnimation = &RecordMobileAnimation;
  w.advanceSequence = &AdvanceSequence;
  // Puts the press point in the middle of the gump before the mouse is captured, as if the gump
  // had been pressed there. The halves round down: a gump of 75 by 41 gets the point 37, 20.
  w.pressStackGump = [](CGump* stack) {
    stack->pressX = stack->width / 2;
    stack->pressY = stack->height / 2;
    MouseManager::SetCapture(stack);
  };
  w.dirtyObjectLight = &DirtyLightOf;
  w.localizedString = [](uint32_t number) { return GetClilocString(static_cast<int32_t>(number)); };
  w.pickDrawItem = &PickDrawItem;
  w.playSound = &PlayObjectSound;
  w.playSoundIfEnabled = [](int id, int pan, int attenuation) { SoundManager::PlaySoundIfEnabled(id, pan, attenuation); };
  // Returned as a string of its own, so the caller does not depend on the language manager's
  // buffer.
  w.userLanguage = [] { return std::string(LanguageManager::getUserLanguageCodeString()); };
  w.now = &TickSource;
  w.createDragGump = &CreateDragGump;
  w.forgetHoveredObject = &ForgetHoveredObject;
}

void WireWorldData() {
  WorldDataLinks& d = WorldData();
  d.artDef = &ArtDefTableEntry;
  d.season = &CurrentSeason;
  d.seasonStaticArt = &SeasonStaticArt;
  d.bodyType = &GetBodyType;
  d.movement = &AnimInfoMovement;
  d.random = &NextRandom;
  // artImage hands out the shared image, while artSize below copies out two numbers; a caller that
  // needs only the measurements has no pointer to keep valid.
  d.artImage = &LatestArtImage;
  d.artSize = &ArtSizeFromArtFile;
  d.gumpSize = &GumpSizeFromGumpFile;
}

void WireMovement() {
  PlayerMovementHooks& m = MovementHooks();
  m.gameConnected = &NetIsConnected;
  m.pointerNear = [] { return MouseManager::IsMouseNear() != 0; };
  m.scrollWeather = &WeatherManager::Scroll;
  m.repositionBarks = &CGumpManager::RepositionBarks;
  m.updateRoofCutoff = &UpdateRoofCutoff;
  m.shiftMissiles = &CGumpManager::ShiftMissileGumps;
  // This entry belongs to the map's own table, not to the movement hooks filled above.
  MapHooks().closeMissiles = &CGumpManager::CloseMissileGumps;
}

}  // namespace

// The three helpers and the figure entry fill separate tables and call none of the installed
// entries, so their order does not matter.
void WireWorld() {
  WireWorldActions();
  WireWorldData();
  WireMovement();
  Figures().calcScreenRect = &CalcFigureScreenRect;
}
