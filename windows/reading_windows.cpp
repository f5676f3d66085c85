/*
 * Small entry points that open the reading windows, send their requests and tell them about
 * container changes. The skills window takes two steps: a request goes to the server and a pending
 * flag stays set until other code reads and clears it. The container functions first let the
 * container's own window react and then refresh a spellbook.
 */
#include "windows/reading_windows.h"

#include "gump/gump_manager.h"
#include "net/action_packets.h"
#include "net/world_packets.h"
#include "windows/bb_gump.h"
#include "windows/container_gump.h"
#include "windows/item_actions.h"
#include "windows/spellbook_gump.h"
#include "world/container_obj.h"
#include "world/mobile.h"
#include "world/player_object.h"

namespace {
bool& SkillGumpPending() {
  static bool pending = false;
  return pending;
}
}  // namespace

CGump* OpenJournal() { return CGumpManager::OpenGump(7); }

// Without a player there is no serial to ask for, so nothing is sent and the flag keeps its value.
void RequestSkillsWindow() {
  const CPlayerMobile* player = ThePlayer();
  if (!player) return;
  PacketBuffer p;
  BuildStatusRequest(p, kStatusRequestSkills, player->serial);
  SendWindowPacket(p);
  SetSkillGumpPending(true);
}

bool GetSkillGumpPending() { return SkillGumpPending(); }
void SetSkillGumpPending(bool pending) { SkillGumpPending() = pending; }

// Any id other than 5011 opens the 5010 radar, so an odd id cannot reach the manager.
CGump* OpenRadar(int gumpId) { return CGumpManager::OpenGump(nullptr, gumpId == 5011 ? 5011 : 5010); }

CGump* OpenSpellbook(CObj* book) { return OpenSpellbookWindow(book); }

void SendTextCommandPacket(uint8_t type, const char* text) {
  PacketBuffer p;
  BuildTextCommand(p, type, text);
  SendWindowPacket(p);
}

void ItemEnteredContainer(CContainerObj* container, CObj* item) {
  PlaceItemInWindow(container, item);
  AskForBoardSummary(container, item);
  RefreshSpellbookOf(container);
}

void ContainerChangedAt(CContainerObj* container, const ScreenRect& rect) {
  ContainerAreaChanged(container, rect);
  RefreshSpellbookOf(container);
}

void ContainerContentsReplaced(CContainerObj* container) {
  ContainerContentsArrived(container);
  RefreshSpellbookOf(container);
}
