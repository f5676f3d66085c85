#pragma once
// The extended command 0xBF from the server: a 16-bit sub-command and its fields. The handler reads
// each sub-command whole (a sub-command cut before the end of its fixed fields changes nothing) and
// hands what it carries to ExtendedCommandCalls: the program's implementation acts on the world,
// the session records and the windows; tests install a recorder.
//   1 five walk keys          2 one walk key          3 a help-mail template
//   4 close a server gump     6 the party             8 the facet
//   0x10 item properties      0x11 reload the difference lists
//   0x14 a context menu       0x16 close windows of a kind
// Walk keys and the facet belong to the main connection's player, or, for a packet of a secondary
// shard connection, to that connection's session record.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "handlers/party_command.h"
#include "net/packet_codec.h"
#include "windows/packet_window_calls.h"

constexpr uint16_t kExtWalkKeys = 0x01;
constexpr uint16_t kExtWalkKey = 0x02;
constexpr uint16_t kExtHelpMail = 0x03;
constexpr uint16_t kExtCloseGenericGump = 0x04;
constexpr uint16_t kExtParty = 0x06;
constexpr uint16_t kExtFacet = 0x08;
constexpr uint16_t kExtItemProperties = 0x10;
constexpr uint16_t kExtReloadDiffs = 0x11;
constexpr uint16_t kExtPopupMenu = 0x14;
constexpr uint16_t kExtCloseWindows = 0x16;
// The longest argument text of an item property list.
constexpr std::size_t kPropertyArgumentLimit = 1023;

// Sub-command 3: four fixed 8-bit texts (to 32, from 32, subject 32, body 128 bytes), each read to
// its first NUL or its field's end.
struct HelpMailTemplate {
  std::string to, from, subject, body;
};

struct SessionRecord;

class ExtendedCommandCalls {
 public:
  virtual ~ExtendedCommandCalls() = default;
  // `secondary` is the session record of a secondary shard connection, null for the main one.
  virtual void SetWalkKeys(SessionRecord* secondary, const std::array<uint32_t, 5>& keys) = 0;
  virtual void PushWalkKey(SessionRecord* secondary, uint32_t key) = 0;
  // The "Send Message" window, titled "Help Email", for the player to edit and send.
  virtual void OpenHelpMail(const HelpMailTemplate& mail) = 0;
  virtual void CloseGenericGump(uint32_t typeId, uint32_t buttonId) = 0;
  virtual void Party(const PartyCommandRecord& command) = 0;
  virtual void SetFacet(SessionRecord* secondary, int facet) = 0;
  virtual void ItemProperties(const ItemPropertyList& list) = 0;
  virtual void ReloadDifferenceLists() = 0;
  virtual void PopupMenu(uint32_t serial, std::vector<PopupMenuEntry> entries) = 0;
  // Every top-level window of the kind (1 paperdoll ... 12 container) that shows the serial (any
  // window of the kind for serial 0) closes.
  virtual void CloseWindows(uint32_t kind, uint32_t serial) = 0;
};
// The implementation in use (the program's unless a test set its own; null puts it back).
ExtendedCommandCalls& ExtendedCalls();
void SetExtendedCallsForTests(ExtendedCommandCalls* calls);

void HandleExtendedCommand(PacketBytes packet);  // 0xBF

// Sub-command 0x10: false when the packet is too short for its serial and title. The argument
// length is bounded by the bytes left and cut at 1,023; the codes end at the packet's end.
bool ReadItemProperties(PacketBytes packet, ItemPropertyList& out);
// Sub-command 0x14: false when the packet is too short for its header. Only whole entries are
// kept, at most the count and at most 255.
bool ReadPopupMenu(PacketBytes packet, uint32_t& serial, std::vector<PopupMenuEntry>& out);

// Whether a window is of a kind of sub-command 0x16 and shows the serial (0: any).
bool WindowMatchesKind(CGump* window, uint32_t kind, uint32_t serial);
