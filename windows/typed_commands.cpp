/*
 * Splits a typed line into a lower-case first word and the rest, and acts on the word.
 * HandlePartyLine looks the word up in the table and treats types 220 to 236 as party commands;
 * other lines become party chat, or a note to self outside a party. HandleTypedCommand compares
 * the word directly and returns false for what it does not handle. Both use the 16-bit splitter,
 * while the byte version serves callers with narrow text.
 */
#include "windows/typed_commands.h"

#include <string_view>

#include "core/app.h"
#include "core/config.h"
#include "net/action_packets.h"
#include "net/extended_senders.h"
#include "net/network.h"
#include "net/shard_connections.h"
#include "windows/bark_gump.h"
#include "windows/text_manager.h"
#include "world/mobile.h"
#include "world/party.h"
#include "world/player_object.h"

// The lookup stops at the null word, so that entry must stay last. The words "1" to "10" need
// consecutive types, because HandlePartyLine subtracts 227 to get a slot: "3" is 229, which is
// slot 2.
const TypedCommand kTypedCommandTable[] = {
    {"con", 216},         {"sw", 217},     {"next", 218},   {"done", 219},    {"dis", 238},    {"who", 10},
    {"where", 11},        {"query", 20},   {"fullscreen", 201}, {"action", 199}, {"helpme", 202}, {"version", 203},
    {"a", 204},           {"rem", 220},    {"add", 221},    {"quit", 222},    {"accept", 223}, {"decline", 224},
    {" ", 225},           {"list", 226},   {"1", 227},      {"2", 228},       {"3", 229},      {"4", 230},
    {"5", 231},           {"6", 232},      {"7", 233},      {"8", 234},       {"9", 235},      {"10", 236},
    {"transworld", 237},  {"exportcliloctiledata", 240},    {"exporttiledataadvanced", 241}, {"count", 242},
    {nullptr, -1},
};

namespace {

constexpr int32_t kPartyFirst = 220, kPartyLast = 236, kMemberFirst = 227;
constexpr int32_t kNextCommand = 218;

// The word rule over 16-bit text: characters above 127 take no part in the word.
std::size_t NextLowerWordWide(const std::u16string& text, std::size_t from, std::string& word) {
  word.clear();
  std::size_t i = from;
  while (i < text.size() && text[i] == u' ') ++i;
  for (; i < text.size() && text[i] != u' '; ++i) {
    const char16_t c = text[i];
    // A skipped character does not end the word, so "adéd" is read as "add".
    if (c > 127) continue;
    word.push_back(c >= u'A' && c <= u'Z' ? static_cast<char>(c - u'A' + 'a') : static_cast<char>(c));
  }
  // One space after the word is consumed; further ones stay in the rest, so "3  hi" leaves " hi".
  if (i < text.size()) ++i;
  return i;
}

std::string Narrow(const std::u16string& s) {
  std::string out;
  // Characters up to U+00FF keep their value; above that, just the low byte remains.
  for (char16_t c : s) out.push_back(static_cast<char>(c & 0xFF));
  return out;
}

// A note to the player in the system-message column.
void Note(const std::u16string& text) {
  if (Config().unicodeSpeech) {
    ShowUnicodeSystemMessage(0, 3, text.c_str(), nullptr);
  } else {
    const std::string narrow = Narrow(text);
    ShowSystemMessage(0, 3, narrow.c_str());
  }
}

void NoteToSelf(const std::u16string& text) { Note(u"Note to self: " + text); }

uint32_t PlayerSerial() {
  CPlayerMobile* p = ThePlayer();
  return p ? p->serial : 0;
}

// A missing player gives serial 0, which is ruled out before the table is searched.
bool InParty() { return PlayerSerial() && IsPartyMember(Party(), PlayerSerial()); }

}  // namespace

// The comparison is exact, so the word must already be in lower case. An empty word matches
// nothing and gives -1.
int32_t TypedCommandType(const std::string& word) {
  for (const TypedCommand* c = kTypedCommandTable; c->word; ++c)
    if (word == c->word) return c->type;
  return -1;
}

// Unlike the 16-bit form, this one keeps bytes above 127 in the word.
std::size_t NextLowerWord(const std::string& text, std::size_t from, std::string& word) {
  word.clear();
  std::size_t i = from;
  while (i < text.size() && text[i] == ' ') ++i;
  for (; i < text.size() && text[i] != ' '; ++i)
    word.push_back(text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i]);
  if (i < text.size()) ++i;
  return i;
}

// Reads at most two digits and wants a space right after them: "10 hi" gives 10. "100 hi" gives 0,
// since a third digit stands where the space should be; so do "5" with nothing after it and "0
// hi".
int LeadingMemberNumber(const std::u16string& line) {
  int n = 0;
  std::size_t i = 0;
  while (i < line.size() && i < 2 && line[i] >= u'0' && line[i] <= u'9') n = n * 10 + (line[i++] - u'0');
  if (i == 0 || i >= line.size() || line[i] != u' ' || n < 1 || n > 10) return 0;
  return n;
}

void HandlePartyLine(const std::u16string& line) {
  std::string word;
  const std::size_t rest = NextLowerWordWide(line, 0, word);
  const int32_t type = TypedCommandType(word);
  const std::u16string after = line.substr(std::min(rest, line.size()));
  PartyMemberTable& party = Party();
  // A table word outside this range, such as "who" (10), is no command here and is sent as
  // ordinary chat.
  if (type >= kPartyFirst && type <= kPartyLast) {
    switch (type) {
      case 220:
        if (InParty())
          SendPartyRemoveMember(0);
        else
          Note(u"You are not in a party.");
        break;
      case 221:
        // Nothing is sent while a target cursor is already up.
        if (!CApp::Instance().targeting) SendPartyAddMember(0);
        break;
      case 222:
        SendPartyRemoveMember(PlayerSerial());
        break;
      case 223:
        if (party.invited)
          SendPartyAccept(party.leaderSerial, party.canLoot);
        else
          Note(InParty() ? u"You have already joined the party." : u"No one has invited you to be in a party.");
        // The invitation is used up by either answer, so a second "accept" or "decline" gets a
        // note instead of another packet.
        party.invited = 0;
        break;
      case 224:
        if (party.invited)
          SendPartyDecline(party.leaderSerial);
        else
          Note(InParty() ? u"Too late to decline, you are already in the party. Try /quit."
                         : u"No one has invited you to be in a party.");
        party.invited = 0;
        break;
      case 225:
      // These words are swallowed: nothing is sent, and they do not fall through to the chat
      // below.
      case 226:
        break;
      default: {
        // The type range checked above keeps the index between 0 and 9. Outside a party the text
        // becomes a note to self; within one, an empty slot sends nothing.
        const uint32_t member = party.slots[type - kMemberFirst].serial;
        if (!InParty())
          NoteToSelf(after);
        else if (member)
          SendPartyPrivateMessage(member, after.c_str());
        break;
      }
    }
    return;
  }
  // The whole line is used here, with its first word and capitals as typed.
  if (InParty())
    SendPartyMessage(line.c_str());
  else
    NoteToSelf(line);
}

bool HandleTypedCommand(const std::u16string& line) {
  std::string word;
  const std::size_t rest = NextLowerWordWide(line, 0, word);
  const std::string after = Narrow(line.substr(std::min(rest, line.size())));
  if (word == "next") {
    PacketBuffer p;
    BuildTextCommand(p, kNextCommand, after.c_str());
    SendPacket(p);
  } else if (word == "con") {
    ConnectShardByName(after.c_str());
  } else if (word == "dis") {
    CloseShardFromMenu();
  } else if (word == "sw") {
    SwitchToShard(-1);
  } else {
    // Other words, even those in the table such as "where", are left to the caller.
    return false;
  }
  return true;
}
