// Entering the world and the session packets around it: the login confirmation (0x1B) with the
// burst the client answers it with, the login complete (0x55), the version requests (0xBD, 0xBE),
// the feature flags (0xB9), the logout confirmation (0xD1) and 0x5C. (The gaming-room session 0xCE
// and the server-stored files 0xD0 are handled beside their services.)
#include <cstdio>
#include <string>

#include "core/app.h"
#include "core/config.h"
#include "core/language_manager.h"
#include "gump/gump_manager.h"
#include "gump/login_box.h"
#include "handlers/login_flow_handlers.h"
#include "handlers/player_state_handlers.h"
#include "net/client_packets.h"
#include "net/game_sock.h"
#include "net/login_sequence.h"
#include "net/network.h"
#include "net/packet_reader.h"
#include "net/program_hooks.h"
#include "net/server_file_manager.h"
#include "net/session_records.h"
#include "net/shard_connections.h"
#include "render/dirty_rects.h"
#include "render/unicode_font.h"
#include "screens/creation_pages.h"
#include "screens/login_screens.h"
#include "screens/quit_game.h"
#include "windows/packet_windows.h"
#include "windows/text_manager.h"
#include "world/game_data_links.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/player_movement.h"
#include "world/player_object.h"
#include "world/version_manager.h"

namespace {

constexpr uint16_t kScreenSizeCommand = 5;
constexpr uint16_t kLanguageCommand = 11;

void CloseCharacterScreens() {
  CloseLoginBox();
  LoginScreenPointers& screens = LoginScreens();
  delete screens.characterSelection;
  CloseCreationPages();
}

// What the client sends once the server confirmed the login, in this order.
void SendLoginBurst(const CPlayerMobile& player) {
  const ConfigSettings& c = Config();
  PacketBuffer p;
  BuildUpdateRange(p, player.GetViewRange());
  SendPacket(p);
  if (c.showTips) {
    BuildTipRequest(p, static_cast<uint16_t>(c.lastTip), 1);
    SendPacket(p);
  }
  if (c.enableMessenger) {
    BuildMessengerId(p, player.serial);
    SendPacket(p);
  }
  BuildStatusRequest(p, kStatusRequestSkills, player.serial);
  SendPacket(p);
  PacketWindows().setSkillGumpPending(false);
  BuildClientVersion(p, GetClientVersion());
  SendPacket(p);
  int width = 640, height = 480;
  if (std::sscanf(c.gamePlayWindowSize.c_str(), "%dx%d", &width, &height) != 2) {
    width = 640;
    height = 480;
  }
  BuildExtendedCommand(p, kScreenSizeCommand);
  PacketPut32(p, static_cast<uint32_t>(width));
  PacketPut32(p, static_cast<uint32_t>(height));
  SendPacket(p);
  const char* language = LanguageManager::getUserLanguageCodeString();
  BuildExtendedCommand(p, kLanguageCommand);
  PacketPutFixedText(p, language ? language : "", 3);
  PacketPut8(p, 0);
  SendPacket(p);
}

}  // namespace

void HandleLoginConfirm(PacketBytes packet) {
  LoginInfo& info = TheLoginInfo();
  NetProgram().setWindowTitle((std::string(info.characterName) + " (" + info.serverName + ")").c_str());
  PacketReader r(packet);
  const uint32_t serial = r.U32();
  r.U32();
  const uint16_t body = r.U16();
  const int16_t x = static_cast<int16_t>(r.U16());
  const int16_t y = static_cast<int16_t>(r.U16());
  const int16_t z = static_cast<int16_t>(r.U16());
  const uint8_t facing = r.U8();
  const uint8_t mapAreaKey = r.U8();
  SessionRecord* record = CurrentSession();
  const std::string sessionName = record ? record->shardName : std::string();
  ShowSystemMessage(55, 3, ("Login confirm on " + sessionName).c_str());
  if (record) {
    record->playerSerial = static_cast<int32_t>(serial);
    record->x = x;
    record->y = y;
    record->z = z;
    record->facing = facing;
    record->mapAreaKey = mapAreaKey;
    if (record->connection) record->connection->loggedIn = 1;
    if (record->switchOnLogin) SwitchToShard(SessionConnectionId(record));
    // A background shard only records where its player is.
    if (record->connection != NetMainConnection()) return;
  }

  LoginPlayerSerial() = serial;
  CPlayerMobile* player = ThePlayer();
  if (!player) {
    CreatePlayerObject();
    player = ThePlayer();
  }
  if (!player) return;
  player->SetSerial(serial);
  player->strength = player->dexterity = player->intelligence = -1;
  player->graphic = body & 0x3FFF;
  player->drawGraphic = AliasDrawGraphic(player->graphic);

  NetProgram().resetWorldState();
  player->direction = facing;
  player->PlaceInWorld(x, y, z);
  MapManager::SetCenter(x, y, z, mapAreaKey);

  LoginState().atLoginScreens = 0;
  CloseCharacterScreens();
  ShowSystemMessage(0, 3, "Welcome to Kestra Online!");
  ClearGameViewBuffer();
  LoginConfirmedFlag() = true;
  MovementHooks().updateRoofCutoff();
  SendLoginBurst(*player);
}

void HandleLoginComplete(PacketBytes) { NetProgram().applyWindowMode(); }

void HandleClientVersion(PacketBytes) {
  PacketBuffer p;
  BuildClientVersion(p, GetClientVersion());
  SendPacket(p);
}

void HandleAssistVersion(PacketBytes packet) {
  PacketReader r(packet);
  const uint32_t value = r.U32();
  PacketBuffer p;
  BuildAssistVersion(p, value, GetClientVersion());
  SendPacket(p);
}

void HandleFeatureFlags(PacketBytes packet) {
  PacketReader r(packet);
  SetFeatureFlag(r.U16() & 1);
}

void HandleLogoutOk(PacketBytes) {
  if (Config().runtimeDebugMsg) ShowSystemMessage(33, 3, "Got Logout OK packet!");
  // Only the player's choice is reset here: the resumed call below ends the exchange and turns the
  // server-stored files off (with them off already it would not know an exchange was under way).
  ServerFileManager::SetUserChoice(false);
  if (QuitPending())
    QuitGame(PendingQuitOwner());
  else
    LogoutToLoginScreen();
}

void HandlePacket5C(PacketBytes packet) {
  PacketReader r(packet);
  r.U8();
  CVersionManager::Update(EditServerConfigured());
}
