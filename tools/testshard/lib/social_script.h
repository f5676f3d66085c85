#pragma once
// The shard's social play, with the item play's trade partner Mirela as the second user:
// - chat (0xB5, 0xB3 in; 0xB2, 0xB3 out): a chat name asked for, two conferences (General, and
//   Tavern with the password "ale"), Mirela in the user list answering what is said, private
//   messages, the typed commands of the sample's "chat" section by their letters;
// - party (0xBF 6): an invitation by target answered by Mirela, her invitation accepted or
//   declined, party lines answered, the loot setting, kicks, leaving;
// - the GM page queue (0xCB, 0xC3 out; the page outcomes and escalations, 0x12, in);
// - the extended command's server sub-commands on words.
// Words typed at the shard: "chat bad", "party invite", "party lines", "party stranger",
// "party twelve", "party leader gone", "pages", "page N" (N the page type), "page offline",
// "page other", "page far", "page markup", "page long", "page none", "ext keys", "ext key",
// "ext help", "ext close", "ext facet", "ext diffs", "ext bars", "ext bar". The messenger's GM chat
// and mailbox are messenger_mailbox.h's.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/testshard/lib/shard_connection.h"

namespace testshard {

struct ChatState {
  std::u16string name;  // the player's chat name, empty until chosen
  std::u16string conference;
  std::vector<std::u16string> conferences = {u"General", u"Tavern"};
  std::vector<std::u16string> passwords = {u"", u"ale"};
  bool left = false;  // the client said 'X'
};

class SocialScript {
 public:
  static constexpr uint32_t kInviteCursor = 0x50415254u;  // "PART"

  void EnteredWorld(Connection& c, uint32_t player);
  // True when the packet belongs to the social play.
  bool Handle(Connection& c, const Packet& packet);
  bool Request(Connection& c, const std::string& word);

  const ChatState& Chat() const { return chat_; }
  const std::vector<uint32_t>& Party() const { return party_; }
  uint8_t CanLoot() const { return canLoot_; }
  // What the client did, one line each ("chat a hello", "party kick 3856", "page outcome 12",
  // "page escalate 14 note", "speech =go #80" ...).
  const std::vector<std::string>& Log() const { return log_; }

 private:
  bool HandleChat(Connection& c, const Packet& p);
  bool HandleParty(Connection& c, const Packet& p);
  bool HandleTextCommand(const Packet& p);
  void ChatAction(Connection& c, char16_t letter, const std::u16string& text);
  void JoinConference(Connection& c, const std::u16string& name, const std::u16string& password);
  void SendMembers(Connection& c);
  void EndParty(Connection& c, uint32_t removed);
  bool ChatWord(Connection& c, const std::string& word);
  bool PartyWord(Connection& c, const std::string& word);
  bool PageWord(Connection& c, const std::string& word);
  bool ExtendedWord(Connection& c, const std::string& word);

  uint32_t player_ = 0;
  ChatState chat_;
  std::vector<uint32_t> party_;
  uint32_t invitedBy_ = 0;
  uint8_t canLoot_ = 1;
  std::vector<std::string> log_;
};

// The server's chat packets as the shard writes them.
Packet MakeChatCommand(uint16_t command, const std::u16string& first, const std::u16string& second,
                       bool terminated = true);
Packet MakeChatText(uint16_t type, const std::u16string& text);
// One GM page of the shard's queue.
struct ShardPage {
  uint32_t id = 1;
  uint32_t serial = 0x00000F10u;
  std::string name = "Mirela";
  std::string shard = "Test Shard";
  uint32_t callTime = 3661;
  uint16_t facet = 0;
  uint32_t x = 1010, y = 1005, z = 0;
  uint32_t type = 0;
  int8_t shardFlag = 0;
  std::u16string text = u"I fell into the river and cannot get out.";
};
Packet MakePage(const ShardPage& page);

// The big-endian units of a client packet from `at` to a 0 unit or the end, and units narrowed to
// ASCII ('?' for the rest) for the shard's log.
std::u16string UnitsFrom(const Packet& p, std::size_t at);
std::string Narrow(const std::u16string& s);

}  // namespace testshard
