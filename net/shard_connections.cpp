/*
 * Runs several shard sessions side by side and moves the one player object between them.
 * ConnectShard builds a record with its own connection, lists it and sends the account login. A
 * switch goes through SwitchToRecord, which empties the local world and then lets SwitchServer
 * make the record's connection the main one and load the record's values into the player. Menus
 * carry connection ids rather than record pointers, and the id is looked up again when the answer
 * comes, so a record that left the list meanwhile is simply not found.
 */
#include "net/shard_connections.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/ks_report.h"
#include "core/system_message.h"
#include "net/game_sock.h"
#include "net/login_flow_common.h"
#include "net/login_flow_services.h"
#include "net/login_info.h"
#include "net/login_sequence.h"
#include "net/network.h"
#include "net/program_hooks.h"
#include "net/session_records.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/multi_manager.h"
#include "world/object_manager.h"
#include "world/player_movement.h"
#include "world/player_object.h"
#include "world/seasons.h"

namespace {

constexpr uint8_t kShardViewRange = 18;

// Records without a shard name, such as that of a login connection, are passed over. Case does not
// matter: "Alpha" finds "ALPHA".
SessionRecord* FindByName(const char* name) {
  for (SessionRecord* r : SessionList())
    if (r && r->hasShardName && SameNameIgnoringCase(r->shardName, name)) return r;
  return nullptr;
}

SessionRecord* FindByConnectionId(int id) {
  // A dismissed menu answers 0, and 0 is also the id of a record without a connection, so it must
  // not reach the search.
  if (id <= 0) return nullptr;
  for (SessionRecord* r : SessionList())
    if (r && SessionConnectionId(r) == id) return r;
  return nullptr;
}

// Does nothing without a player. The facet comes from the application and the season from the
// world, not from the player object; the record's playerSerial is left as it is.
void SaveInto(SessionRecord* record) {
  const CPlayerMobile* p = ThePlayer();
  if (!record || !p) return;
  record->x = p->locX;
  record->y = p->locY;
  record->z = p->z;
  record->facing = p->direction;
  record->viewRange = p->GetViewRange();
  record->facet = static_cast<int16_t>(CApp::Instance().currentFacet);
  record->season = CurrentSeason();
  for (int i = 0; i < 5; ++i) record->walkKeys[i] = p->walkKeys[i];
}

void SwitchToRecord(SessionRecord* record) {
  // Choosing the shard already shown ends here, before the world is emptied.
  if (!record || !record->connection || record->connection == NetMainConnection()) return;
  // Must come before SwitchServer, since it resets the view range that SwitchServer then sets from
  // the record.
  ResetWorldForShardSwitch();
  SwitchServer(record);
}

}  // namespace

int SessionConnectionId(const SessionRecord* record) {
  // One is added so that a socket handle of 0 gives id 1 and 0 stays free for no connection.
  return record && record->connection ? static_cast<int>(record->connection->Handle()) + 1 : 0;
}

void ConnectShardByName(const char* name) { ConnectShard(name, -1); }

void ConnectShard(const char* name, int switchArgument) {
  if (!name) return;
  if (SessionRecord* existing = FindByName(name)) {
    ShowSystemMessage(0, 3, "You are already connected to that shard!");
    if (switchArgument == -1) return;
    existing->switchOnLogin = switchArgument;
    if (existing->connection && existing->connection->IsOpen()) {
      SwitchToRecord(existing);
      return;
    }
    // The known shard's connection is not open, so the player picks another from the menu.
    ChooseShardMenu(1, [](int id) { SwitchToRecord(FindByConnectionId(id)); });
    return;
  }
  auto* record = new SessionRecord;
  record->shardName = name;
  record->hasShardName = true;
  record->playerSerial = -1;
  record->viewRange = kShardViewRange;
  // Kept as passed: the -1 from ConnectShardByName is non-zero too, and so counts as a wish to
  // show the shard at login.
  record->switchOnLogin = switchArgument;
  auto* connection = new CGameSock;
  connection->shardFlag = 1;
  record->connection = connection;
  const LoginSequenceState& s = LoginState();
  // The login server chosen last; no new choice is made. A failed connect ends the session at the
  // next network pass.
  if (s.chosenAddress != 0) connection->Connect(s.chosenAddress, s.chosenPort);
  SessionList().push_back(record);
  const LoginInfo& info = TheLoginInfo();
  SendAccountLogin(connection, info.account, info.password, CApp::Instance().nextLoginKey);
}

void ChooseShardMenu(int saveFlag, std::function<void(int connectionId)> chosen) {
  std::vector<MenuChoice> items;
  for (SessionRecord* r : SessionList()) {
    if (!r) continue;
    MenuChoice item;
    item.text = r->shardName;
    item.id = SessionConnectionId(r);
    // Building the menu also saves the shown shard's state into its record, whatever saveFlag
    // says. The flag only decides whether its line can be chosen: 1 when switching, 0 when
    // closing.
    if (r->connection && r->connection == NetMainConnection()) {
      SaveInto(r);
      item.greyed = saveFlag != 0;
    }
    if (!r->connection || !r->connection->loggedIn) {
      item.text += " (connecting)";
      item.greyed = true;
    }
    items.push_back(std::move(item));
  }
  NetProgram().openMenuAtPointer(std::move(items), std::move(chosen));
}

void SwitchToShard(int connectionId) {
  if (connectionId == -1) {
    ChooseShardMenu(1, [](int id) { SwitchToRecord(FindByConnectionId(id)); });
    return;
  }
  SwitchToRecord(FindByConnectionId(connectionId));
}

void CloseShardFromMenu() {
  ChooseShardMenu(0, [](int id) {
    if (SessionRecord* r = FindByConnectionId(id)) r->closeRequest = true;
  });
}

void SaveSessionState() { SaveInto(FindSessionRecord(NetMainConnection())); }

void SwitchServer(SessionRecord* record) {
  if (!record) return;
  ShowSystemMessage(0, 3, "Switching server!");
  KSReport::trace("Switching Server!\n");
  NetSetMainConnection(record->connection);
  // Without a player object this block is skipped, but season, facet and title still change.
  if (CPlayerMobile* p = ThePlayer()) {
    LoginPlayerSerial() = static_cast<uint32_t>(record->playerSerial);
    p->SetSerial(static_cast<uint32_t>(record->playerSerial));
    p->SetViewRange(record->viewRange);
    for (int i = 0; i < 5; ++i) p->walkKeys[i] = record->walkKeys[i];
  }
  SetCurrentSeason(record->season);
  CApp::Instance().currentFacet = record->facet;
  MapManager::SetFacet(record->facet);
  // A saved position of 1500, 1600, 10 gives "=tp (1500 1600 10)".
  const std::string command =
      "=tp (" + std::to_string(record->x) + " " + std::to_string(record->y) + " " + std::to_string(record->z) + ")";
  LoginServices().sendAsciiAsUnicodeSpeech(command.c_str(), 0);
  const std::string title = std::string(TheLoginInfo().account) + " (" + record->shardName + ")";
  NetProgram().setWindowTitle(title.c_str());
}

void ResetWorldForShardSwitch() {
  if (CPlayerMobile* p = ThePlayer()) {
    for (int layer = 0; layer < kEquipmentLayers; ++layer)
      if (CDynamicObj* item = p->Equipment(layer)) item->Release();
    p->ResetViewRange();
  }
  for (CDynamicObj* d = Lists().serial.Head(); d; d = SerialList::Next(d))
    if (d->IsDynamic() && d->multiComponents) d->multiComponents->KeepComponents(true);
  auto walk = Lists().world.Walk();
  while (CObj* o = walk.Take()) {
    // The player object outlives the switch; SwitchServer gives it the new shard's serial.
    if (o->IsPlayer()) continue;
    o->Release();
  }
  MapManager::Invalidate();
  ResetWalkState();
}
