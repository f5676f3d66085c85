/*
 * Applies what the server says about the player and the player's surroundings: place, walking,
 * season, light, clock, war mode, death and target. Each handler reads its fields in packet order,
 * and those that act on them first ask the reader whether they were all there, so a packet cut
 * short changes nothing. The results go into state shared with the rest of the client, such as the
 * player object, the walk state, the map centre and the session records.
 */
#include "handlers/player_state_handlers.h"

#include "core/app.h"
#include "core/config.h"
#include "core/game_clock.h"
#include "core/view_state.h"
#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "media/music_manager.h"
#include "media/sound_manager.h"
#include "net/game_sock.h"
#include "net/network.h"
#include "net/packet_reader.h"
#include "net/program_hooks.h"
#include "net/session_records.h"
#include "render/dirty_rects.h"
#include "render/graphic_manager.h"
#include "scene/light_levels.h"
#include "scene/weather_manager.h"
#include "windows/bark_gump.h"
#include "world/draw_grid.h"
#include "world/game_data_links.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/object_windows.h"
#include "world/player_movement.h"
#include "world/player_object.h"
#include "world/seasons.h"
#include "world/world_actions.h"

namespace {

constexpr int kDesolation = 4;
constexpr int kDesolationSound = 581;
constexpr int kDeathSong = 42;

uint32_t& CombatantSerial() { return CombatantHighlightSerial(); }

// The season a packet asks for: below 4 as it is, 5 and above spring (0), 4 only while
// "Desolation" is on (else `current` stays).
int SeasonFor(int asked, int current) {
  // Asked for 7 the result is 0; asked for 4 with the option off and 2 current it stays 2.
  if (asked >= 5) return 0;
  if (asked == kDesolation) return Config().desolation ? kDesolation : current;
  return asked;
}

// The world rebuilt for new season art: lights forgotten, every static and land tile released,
// the player placed again and the map reloaded around it.
void RebuildWorldForSeason() {
  // The area key is kept from before the teardown, so that SetCenter at the end loads the same
  // area again.
  const int32_t areaKey = MapManager::AreaKey();
  ResetLightLevels();
  CPlayerMobile* player = ThePlayer();
  if (player && !player->outOfWorld) player->RemoveFromWorld();
  // Every static goes and the map forgets which blocks it loaded; the land tiles leave the grid.
  MapManager::ForgetStaticsWindow();
  for (int row = 0; row < kDrawGridSize; ++row)
    for (int column = 0; column < kDrawGridSize; ++column) ClearDrawCellLand(column, row);
  ResetWalkState();
  if (player) {
    player->RemoveFromDrawList();
    player->PlaceInWorld(player->locX, player->locY, player->z);
    MapManager::SetCenter(player->locX, player->locY, player->z, areaKey);
  }
  ClearGameViewBuffer();
  InvalidateScreen();
  MovementHooks().updateRoofCutoff();
}

}  // namespace




void ApplyPlayerUpdate(const PlayerUpdate& u) {
  CPlayerMobile* player = ThePlayer();
  // An update for another mobile, or one that comes before the player exists, is dropped before
  // anything is touched.
  if (!player || !IsPlayerSerial(u.serial)) return;
  PacketWindows().closeContainerOnMove();
  PlayerWalk().blocked = 0;
  MapManager::SetCenter(u.x, u.y, u.z, u.mapAreaKey);
  // Off the draw list before the position changes and back on once CalcStepPosition has run, so
  // the list never holds the player under stale coordinates.
  player->RemoveFromDrawList();
  player->locX = u.x;
  player->locY = u.y;
  player->z = u.z;
  // Keeps the low 14 bits of the body: 0x8190 becomes 0x0190.
  player->graphic = u.body & 0x3FFF;
  player->direction = u.direction;
  player->CalcStepPosition();
  player->AddToDrawList();
  // Saved before SetObjectFlags, so that the status bars are refreshed below only when the flags
  // differ.
  const uint8_t oldFlags = player->statusFlags;
  player->hue = NormalizeHue(u.hue);
  SetObjectFlags(player, u.statusFlags);
  player->drawGraphic = AliasDrawGraphic(player->graphic);
  player->UpdateDrawHue();
  ResetWalkToPosition(-1, -1, -1, -1);
  WeatherManager::Clear();
  if (oldFlags != u.statusFlags) PacketWindows().refreshStatusBars(player);
  // The update answers a resynchronisation: a later lost step may ask again.
  PlayerWalk().resyncSent = 0;
}

void HandlePlayerUpdate(PacketBytes packet) {
  PacketReader r(packet);
  PlayerUpdate u;
  u.serial = r.U32();
  u.body = r.U16();
  r.U8();
  u.hue = r.U16();
  u.statusFlags = r.U8();
  // Coordinates travel as 16 bits and are taken as signed: 0xFFFF reads as -1.
  u.x = static_cast<int16_t>(r.U16());
  u.y = static_cast<int16_t>(r.U16());
  u.mapAreaKey = r.U16();
  u.direction = r.U8();
  u.z = r.I8();
  if (r.ok()) ApplyPlayerUpdate(u);
}

void HandleWalkReject(PacketBytes packet) {
  PacketReader r(packet);
  const uint8_t sequence = r.U8();
  const int16_t x = static_cast<int16_t>(r.U16());
  const int16_t y = static_cast<int16_t>(r.U16());
  const uint8_t facing = r.U8();
  const int8_t z = r.I8();
  if (!r.ok()) return;
  ResetWalkToPosition(sequence, x, y, z);
  if (CPlayerMobile* player = ThePlayer()) player->direction = facing;
}

void HandleWalkAck(PacketBytes packet) {
  PacketReader r(packet);
  const uint8_t sequence = r.U8();
  const uint8_t notoriety = r.U8();
  if (!r.ok()) return;
  if (CPlayerMobile* player = ThePlayer()) player->SetNotoriety(notoriety);
  AckWalkStep(sequence);
}

void HandleServerWalk(PacketBytes packet) {
  PacketReader r(packet);
  const uint8_t direction = r.U8();
  if (r.ok()) ServerWalkStep(direction);
}

void HandlePathfind(PacketBytes packet) {
  PacketReader r(packet);
  const int16_t x = static_cast<int16_t>(r.U16());
  const int16_t y = static_cast<int16_t>(r.U16());
  const int16_t z = static_cast<int16_t>(r.U16());
  if (r.ok()) PathfindTo(x, y, z);
}

void HandleServerChange(PacketBytes packet) {
  PacketReader r(packet);
  // Six bytes are passed over unread; only the area key after them is used, and -1 goes in for
  // each coordinate.
  r.Skip(6);
  const uint8_t key = r.U8();
  if (!r.ok()) return;
  MapManager::SetCenter(-1, -1, -1, key);
  LoginConfirmedFlag() = true;
}

void HandleSeason(PacketBytes packet) {
  PacketReader r(packet);
  const int asked = r.U8();
  const uint8_t soundFlag = r.U8();
  if (!r.ok()) return;
  const int current = CurrentSeason();
  SessionRecord* record = CurrentSession();
  // A packet taken while the current session runs on another connection than the main one touches
  // only that session's record; the season on screen and the world stay.
  if (record && record->connection && record->connection != NetMainConnection()) {
    if (current != kDesolation || (record->season == kDesolation && soundFlag != 0))
      record->season = SeasonFor(asked, record->season);
    return;
  }
  // Out of desolation only a packet with a non-zero sound flag leads: with 4 current, a 1 with
  // flag 0 changes nothing, while a 1 with flag 1 brings season 1.
  if ((current == kDesolation && soundFlag == 0) || asked == current) return;
  const int season = SeasonFor(asked, current);
  SetCurrentSeason(season);
  if (record) record->season = season;
  // The new season is stored before this call, since the rebuild loads the world again for the
  // current season's art.
  RebuildWorldForSeason();
  CPlayerMobile* player = ThePlayer();
  // Tests the season that results, not the one asked for, so a 4 turned down by SeasonFor plays
  // nothing.
  if (season == kDesolation && InGame() && player)
    SoundManager::PlaySoundAt(kDesolationSound, player->locX, player->locY, 1.0f);
}

void HandleGlobalLight(PacketBytes packet) {
  PacketReader r(packet);
  const uint8_t level = r.U8();
  // An unchanged level stops here and spares the radar rebuild and the full redraw.
  if (!r.ok() || GlobalLightLevel() == level) return;
  GlobalLightLevel() = level;
  WindowServices().rebuildRadar();
  InvalidateScreen();
}

void HandlePersonalLight(PacketBytes packet) {
  PacketReader r(packet);
  const uint32_t serial = r.U32();
  const uint8_t level = r.U8();
  if (!r.ok()) return;
  if (CDynamicObj* o = GetObjectBySerial(serial)) o->SetLightLevel(level);
}

void HandleGameTime(PacketBytes packet) {
  PacketReader r(packet);
  const uint8_t hour = r.U8(), minute = r.U8(), seconds = r.U8();
  if (!r.ok()) return;
  GameClock& clock = TheGameClock();
  clock.hour = hour;
  clock.minute = minute;
  clock.seconds = seconds;
}

void HandleWarMode(PacketBytes packet) {
  PacketReader r(packet);
  const uint8_t war = r.U8();
  uint8_t style[3];
  // The bytes wait in a local array until the whole packet is known to be there, so the style is
  // never half replaced.
  for (uint8_t& b : style) b = r.U8();
  if (!r.ok()) return;
  for (int i = 0; i < 3; ++i) CApp::Instance().fightingStyle[i] = style[i];
  NetProgram().applyWarMode(war);
}

void HandleDeathStatus(PacketBytes packet) {
  PacketReader r(packet);
  const uint8_t state = r.U8();
  if (!r.ok()) return;
  CGumpManager::CloseDisposableGumpsExcept();
  auto closeModal = [] {
    CGump* modal = CGumpManager::Modal();
    if (modal && PointerRegistry::Instance().Contains(modal)) delete modal;
  };
  // State 1 ends here, with only the disposable gumps and the modal closed; every other value goes
  // through the whole death sequence.
  if (state == 1) {
    closeModal();
    return;
  }
  CObjectManager::DestroyDragWindow();
  closeModal();
  DeathFadeCounter() = 1;
  for (CObj* o = Lists().world.Head(); o; o = WorldList::Next(o)) o->DeleteAllBarks();
  // The windows close back to front; the game view and the typed line stay for the way back.
  CGumpManager::CloseAllButGameScreen();
  MusicManager::PlaySong(kDeathSong, 1, 1);
  // War mode is asked off through a request, not cleared on the player here.
  if (CPlayerMobile* player = ThePlayer(); player && player->warMode) NetProgram().requestWarMode(0);
}

void HandleFollow(PacketBytes packet) {
  PacketReader r(packet);
  const uint32_t first = r.U32();
  const uint32_t second = r.U32();
  if (!r.ok()) return;
  CPlayerMobile* player = ThePlayer();
  if (first == 0 || second == 0) {
    if (player) {
      player->AddBark("No longer following.", 0, 3, 0, 0);
      player->following = 0;
    }
    TheBarkJournalPrefix() = BarkJournalPrefix{2, "YOU"};
    PlayerWalk().acknowledgedOnly = 0;
  }
  if (CDynamicObj* o = GetObjectBySerial(second)) {
    o->AddBark("Now following.", 0, 3, 0, 0);
    TheBarkJournalPrefix() = BarkJournalPrefix{2, "???"};
    if (player) player->following = 1;
    // While the server drives the following, a step is shown only once the server took it.
    PlayerWalk().acknowledgedOnly = 1;
  }
}

void HandleAttackTarget(PacketBytes packet) {
  PacketReader r(packet);
  const uint32_t serial = r.U32();
  if (!r.ok()) return;
  // The former target is marked for redraw while the serial still names it; after the assignment
  // below it could no longer be found.
  if (CDynamicObj* previous = GetObjectBySerial(CombatantSerial()); previous && CombatantSerial() != 0)
    DirtyDrawItem(previous);
  CombatantSerial() = serial;
  // Serial 0 means no target: the old one is redrawn and no window opens.
  if (serial == 0) return;
  if (CDynamicObj* o = GetObjectBySerial(serial)) {
    DirtyDrawItem(o);
    PacketWindows().openCombatantGump(o);
  }
}

void HandleUpdateRange(PacketBytes packet) {
  PacketReader r(packet);
  r.U8();  // the client keeps its own view range
}

void player_state_handlers::ResetForTests() {
  CombatantSerial() = 0;
  LastStatusRecord() = StatusRecord{};
  ServerSkills() = SkillTables{};
}
