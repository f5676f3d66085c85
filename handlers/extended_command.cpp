/*
 * Splits the server's extended command by its sub-command number and hands the decoded fields to
 * an ExtendedCommandCalls object, so parsing stays apart from the actions. Short sub-commands are
 * read directly in the switch, and the call is made only if the reader is still good after the
 * last field. Item properties and popup menus have their own parsers, which start again at the
 * packet's beginning and tolerate a list that is cut short. Walk keys and the facet also carry the
 * session record they belong to.
 */
#include "handlers/extended_command.h"

#include <algorithm>
#include <utility>

#include "handlers/extended_program_calls.h"
#include "net/network.h"
#include "net/packet_reader.h"
#include "net/session_records.h"

namespace {

constexpr uint32_t kPropertiesEnd = 0xFFFFFFFF;
constexpr uint32_t kPropertiesArguments = 0xFFFFFFFD;
constexpr uint32_t kPropertiesCleared = 0xFFFFFFFC;
// Entries send only a 16-bit offset from this base: 6103 on the wire becomes 3006103.
constexpr uint32_t kMenuNumberBase = 3000000;

}  // namespace

bool ReadItemProperties(PacketBytes packet, ItemPropertyList& out) {
  // Resetting first means nothing of an earlier list remains, even when the function returns
  // false.
  out = ItemPropertyList{};
  PacketReader r(packet);
  r.U16();  // the sub-command
  out.serial = r.U32();
  out.title = r.U32();
  // Only a missing serial or title counts as failure. A cut later on ends the list, keeps the
  // lines already read and still returns true.
  if (!r.ok()) return false;
  for (;;) {
    const uint32_t code = r.U32();
    if (!r.ok() || code == kPropertiesEnd) break;
    if (code == kPropertiesCleared) {
      out.propertyListCleared = true;
      break;
    }
    if (code == kPropertiesArguments) {
      const uint16_t length = r.U16();
      if (!r.ok()) break;
      // The announced length is limited to the bytes left. With 50 announced and 20 present, those
      // 20 are kept, and the test below then ends the list.
      const std::size_t present = std::min<std::size_t>(length, r.Rest().size());
      std::string text = r.Text(present);
      out.hasArguments = true;
      // The cut applies only to the stored copy. The reader has consumed the full text, so the
      // next code is read from the right place. A second argument text replaces the first.
      out.arguments = text.substr(0, kPropertyArgumentLimit);
      if (present < length) break;
      continue;
    }
    const uint16_t value = r.U16();
    if (!r.ok()) break;
    out.lines.push_back(ItemPropertyList::Line{code, value});
  }
  return true;
}

bool ReadPopupMenu(PacketBytes packet, uint32_t& serial, std::vector<PopupMenuEntry>& out) {
  out.clear();
  PacketReader r(packet);
  r.U16();  // the sub-command
  r.U16();  // not used
  serial = r.U32();
  const uint8_t count = r.U8();
  if (!r.ok()) return false;
  for (uint8_t i = 0; i < count; ++i) {
    PopupMenuEntry e;
    e.tag = r.U16();
    e.number = r.U16() + kMenuNumberBase;
    e.flags = r.U16();
    // The optional words follow in exactly this order, and skipping one would shift every later
    // entry. 0x84 means either bit, with a single word even if both are set; flags 0x24 read
    // extra84 and then the hue.
    if (e.flags & 0x84) e.extra84 = r.U16();
    if (e.flags & 0x40) e.extra40 = r.U16();
    if (e.flags & 0x20) e.hue = r.U16();
    // A partly read entry is dropped together with the rest, while earlier ones are kept.
    if (!r.ok()) break;
    out.push_back(e);
  }
  return true;
}

namespace {

ExtendedCommandCalls* g_testCalls = nullptr;

// The session record of the connection whose packet is handled, when that is a secondary one.
SessionRecord* SecondarySession() {
  // Null tells the callee to act on the main connection's player; it is also the result when there
  // is no current session.
  SessionRecord* record = CurrentSession();
  return record && record->connection && record->connection != NetMainConnection() ? record : nullptr;
}

bool ReadHelpMail(PacketReader& r, HelpMailTemplate& out) {
  out.to = r.Text(32);
  out.from = r.Text(32);
  out.subject = r.Text(32);
  out.body = r.Text(128);
  return r.ok();
}

}  // namespace

void SetExtendedCallsForTests(ExtendedCommandCalls* calls) { g_testCalls = calls; }

// The choice is made at every call, so setting or clearing the test object takes effect with the
// next packet.
ExtendedCommandCalls& ExtendedCalls() { return g_testCalls ? *g_testCalls : ProgramExtendedCalls(); }

void HandleExtendedCommand(PacketBytes packet) {
  PacketReader r(packet);
  const uint16_t sub = r.U16();
  if (!r.ok()) return;
  ExtendedCommandCalls& calls = ExtendedCalls();
  switch (sub) {
    case kExtWalkKeys: {
      std::array<uint32_t, 5> keys{};
      for (uint32_t& k : keys) k = r.U32();
      // Checking after all five reads prevents a cut packet from replacing only some of the keys.
      if (r.ok()) calls.SetWalkKeys(SecondarySession(), keys);
      break;
    }
    case kExtWalkKey: {
      const uint32_t key = r.U32();
      if (r.ok()) calls.PushWalkKey(SecondarySession(), key);
      break;
    }
    case kExtHelpMail: {
      HelpMailTemplate mail;
      if (ReadHelpMail(r, mail)) calls.OpenHelpMail(mail);
      break;
    }
    case kExtCloseGenericGump: {
      const uint32_t type = r.U32();
      const uint32_t button = r.U32();
      if (r.ok()) calls.CloseGenericGump(type, button);
      break;
    }
    case kExtParty: {
      PartyCommandRecord command;
      if (ReadPartyCommand(packet, command)) calls.Party(command);
      break;
    }
    case kExtFacet: {
      const uint8_t facet = r.U8();
      if (r.ok()) calls.SetFacet(SecondarySession(), facet);
      break;
    }
    case kExtItemProperties: {
      ItemPropertyList list;
      if (ReadItemProperties(packet, list)) calls.ItemProperties(list);
      break;
    }
    case kExtReloadDiffs:
      // The values are consumed so that the check below refuses a packet with fewer than four of
      // them.
      for (int i = 0; i < 4; ++i) r.U32();  // read, not used
      if (r.ok()) calls.ReloadDifferenceLists();
      break;
    case kExtPopupMenu: {
      uint32_t serial = 0;
      std::vector<PopupMenuEntry> entries;
      if (ReadPopupMenu(packet, serial, entries)) calls.PopupMenu(serial, std::move(entries));
      break;
    }
    case kExtCloseWindows: {
      const uint32_t kind = r.U32();
      const uint32_t serial = r.U32();
      if (r.ok()) calls.CloseWindows(kind, serial);
      break;
    }
    default:
      break;
  }
}
