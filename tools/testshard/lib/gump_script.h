#pragma once
// The shard's server-described windows, item menus and text queries, answered as a server would.
// Words typed at the shard or spoken by the player: "gump" sends a layout of every keyword (three
// pages, a page button in a group with pages of its own, two radio groups, a filled entry, html with
// web, internal and anchor links, both localized html forms), "gump fixed" its twin that cannot be
// moved, closed by a right click or closed by the close-all commands, "gump close" the close
// command (0xBF 4) for the first one's type; "menu" the object menu and, once it is answered, the
// text menu; "query" a text query with Cancel, then a number query, then one without a field. Each
// answer (0xB1, 0x7D, 0xAC) is read by the shard's own reader, checked against what was sent, and
// said back to the player as a system line.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/testshard/lib/shard_connection.h"

namespace testshard {

constexpr uint32_t kGumpSerial = 0x40000E01u, kFixedGumpSerial = 0x40000E02u;
constexpr uint32_t kGumpType = 0x0B0E0001u, kFixedGumpType = 0x0B0E0002u;
constexpr uint32_t kGumpCloseButton = 99;
constexpr uint32_t kMenuSerial = 0x40000E10u;
constexpr uint16_t kObjectMenuId = 0x0E11, kTextMenuId = 0x0E12;
constexpr uint32_t kQuerySerial = 0x40000E20u;

// The windows of the script, as the client reads them.
Packet MakeGenericGump(bool fixed);
Packet MakeCloseGenericGump(uint32_t type, uint32_t button);
Packet MakeObjectMenu();
Packet MakeTextMenu();
// Query form 0 text with Cancel, 1 number, 2 no field.
Packet MakeStringQuery(int form);

class GumpScript {
 public:
  // A word that belongs to the script sends its window; false for any other word.
  bool Request(Connection& c, const std::string& word);
  // True when the packet is an answer of the script's windows (each is said back).
  bool Handle(Connection& c, const Packet& packet);

  // The lines said back, oldest first.
  const std::vector<std::string>& Said() const { return said_; }

 private:
  void Say(Connection& c, const std::string& line);
  std::string GumpReply(const Packet& p);
  std::string MenuChoice(Connection& c, const Packet& p);
  std::string QueryReply(Connection& c, const Packet& p);

  // What is open on the client, as the shard sent it.
  bool gumpOpen_ = false, fixedOpen_ = false, closeSent_ = false;
  uint16_t menuOpen_ = 0;
  int queryOpen_ = -1;
  std::vector<std::string> said_;
};

}  // namespace testshard
