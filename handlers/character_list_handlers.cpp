// The game server's character lists: the list after the relay (0xA9), played automatically on a
// named shard's connection, and the list after a deletion (0x86).
#include <string>
#include <vector>

#include "core/app.h"
#include "gump/login_box.h"
#include "handlers/login_flow_handlers.h"
#include "net/game_sock.h"
#include "net/login_flow_common.h"
#include "net/login_packets.h"
#include "net/login_sequence.h"
#include "net/network.h"
#include "net/packet_reader.h"
#include "net/program_hooks.h"
#include "net/session_records.h"
#include "screens/login_screens.h"
#include "windows/text_manager.h"

namespace {

// Fills the slots in place and in table order. The reader is left just past the table, which is
// where HandleCharacterList goes on to read the starting locations.
void ReadCharacterTable(PacketReader& r, LoginInfo& info) {
  for (LoginInfo::CharacterSlot& slot : info.characters) ReadCharacterSlot(r, slot);
}

// A named shard's connection plays its first character at once.
void PlayFirstCharacter(SessionRecord* record, LoginInfo& info) {
  // -1 means no named slot was found, and the loop stops as soon as it changes. With slots 0 and 1
  // empty and slot 2 named, 2 is chosen.
  int chosen = -1;
  for (int slot = 0; slot < kCharacterTableSlots && chosen < 0; ++slot)
    if (info.characters[slot].name[0]) chosen = slot;
  if (chosen < 0) {
    ShowSystemMessage(0, 3, ("You have no characters on " + record->shardName + "!").c_str());
    // The record is only marked for closing here, and the return comes before the default
    // character, the names or the hues are touched.
    record->closeRequest = true;
    return;
  }
  CApp& app = CApp::Instance();
  app.defaultChar = chosen;
  // snprintf cuts the name to the buffer and terminates it. The session record below copies this
  // shortened form, so both hold the same text unless its own buffer is smaller.
  std::snprintf(info.characterName, sizeof info.characterName, "%s", info.characters[chosen].name);
  app.name = info.characterName;
  TakeCharacterHues(chosen);
  std::snprintf(record->characterName, sizeof record->characterName, "%s", info.characterName);
  PacketBuffer p;
  BuildSelectCharacter(p, info.account, CharacterLoginRecord{}, static_cast<uint32_t>(chosen), GetLocalAddress());
  if (record->connection) record->connection->SendPacket(p);
  // The shard's connection becomes the main one only when none is open, so a main connection
  // already in play is not replaced.
  if (!NetIsOpen() && record->connection) NetSetMainConnection(record->connection);
  ShowSystemMessage(0, 3, ("Connected to " + record->shardName + " with " + info.characterName).c_str());
}

}  // namespace

void HandleCharacterList(PacketBytes packet) {
  LoginInfo& info = TheLoginInfo();
  SetLoginWindowTitle();
  PacketReader r(packet);
  info.slotCountByte = r.U8();
  SessionRecord* record = CurrentSession();
  // This branch returns before the starting locations and flags are read, and it leaves the
  // selection screen and the login box alone.
  if (record && record->connection && record->connection->shardFlag) {
    ReadCharacterTable(r, info);
    PlayFirstCharacter(record, info);
    return;
  }

  std::vector<int> slots;
  ReadCharacterTable(r, info);
  for (int slot = 0; slot < kCharacterTableSlots; ++slot)
    if (info.characters[slot].name[0]) slots.push_back(slot);

  const int count = r.U8();
  // Clearing the whole table first keeps cities of an earlier, longer list from surviving behind
  // the new entries.
  for (StartingLocation& l : info.locations) l = StartingLocation{};
  info.locationCount = 0;
  for (int i = 0; i < count; ++i) {
    StartingLocation l;
    l.number = r.U8();
    const std::string city = r.Text(31), area = r.Text(31);
    // An entry cut off by the packet's end is dropped, and the count keeps its value from the
    // entries before it.
    if (!r.ok()) break;
    // Entries past the capacity are still read, because the flags follow the last one; leaving the
    // loop here would take the flags from the middle of the list.
    if (i >= kStartingLocationCapacity) continue;
    // The count includes entries with a blank city, which stay unused. The cities "A", "" and "B"
    // give a count of 3 with index 1 unused, so readers must check `used`.
    info.locationCount = i + 1;
    if (city.empty()) continue;
    l.used = true;
    l.text = city + ": " + area;
    info.locations[i] = l;
  }
  ApplyCharacterListFlags(r.U32());

  delete LoginScreens().characterSelection;
  auto* screen = new CLoginGump;
  // The server's slot number goes along with the name, so gaps survive: names in slots 0 and 3 are
  // added as 0 and 3, not 0 and 1.
  for (int slot : slots) screen->AddCharacter(info.characters[slot].name, slot);
  CloseLoginBox();
  SetAccountLoginActive(false);
  ShowCharacterSelection(screen);
}

void HandleCharacterListUpdate(PacketBytes packet) {
  CLoginGump* screen = LoginScreens().characterSelection;
  LoginInfo& info = TheLoginInfo();
  if (screen)
    for (int slot = 0; slot < kCharacterTableSlots; ++slot) {
      // The old rows leave the screen before the table is read again; otherwise a deleted
      // character's row would remain beside the new ones.
      screen->RemoveCharacter(slot);
      info.characters[slot] = LoginInfo::CharacterSlot{};
    }
  PacketReader r(packet);
  info.slotCountByte = r.U8();
  ReadCharacterTable(r, info);
  if (screen)
    for (int slot = 0; slot < kCharacterTableSlots; ++slot)
      if (info.characters[slot].name[0]) screen->AddCharacter(info.characters[slot].name, slot);
  CloseLoginBox();
  if (screen) {
    screen->visible = 1;
    screen->enabled = 1;
  }
}
