// The shard's chat: 0xB5 opens it (asking for a chat name first), 0xB3 carries the player's actions
// by letter, as the sample's "chat" section defines the typed commands: 'a' says, 'b' joins
// ("\"name\"" and a password after a space), 'c' creates ("name{password}"), 'e' tells one user
// ("name text"), 'h' ignores, 'i' asks who is here, 'j' emotes, 'l' stops ignoring, 'm' kicks,
// 'q' renames, 't' lists the conferences, 'u' leaves the conference, 'v' closes the chat, 'X' (the
// window closed) leaves the chat. Mirela answers in every conference.
#include <algorithm>
#include <string>

#include "tools/testshard/lib/packet_writer.h"
#include "tools/testshard/lib/social_script.h"

namespace testshard {

namespace {

// Kept without its leading digit. Commands that mark the speaker or member put u"1" before this
// name and u"0" before the player's.
const std::u16string kMirela = u"Mirela";

}  // namespace

// With terminated false the units of second go out one by one and the packet ends right after the
// last of them, which is how ChatWord makes a string without its end.
Packet MakeChatCommand(uint16_t command, const std::u16string& first, const std::u16string& second, bool terminated) {
  PacketWriter w(0xB2, true);
  w.U16(command).Fixed("ENU", 4).Units(first, true);
  if (terminated) {
    w.Units(second, true);
  } else {
    for (char16_t u : second) w.U16(u);
  }
  return w.Done();
}

Packet MakeChatText(uint16_t type, const std::u16string& text) {
  return PacketWriter(0xB3, true).Fixed("ENU", 4).U16(type).Units(text, true).Done();
}

bool SocialScript::HandleChat(Connection& c, const Packet& p) {
  if (p[0] == 0xB5) {
    const std::u16string typed = UnitsFrom(p, 2);
    // The name is cut to 30 units. An empty answer keeps the name from an earlier opening, so the
    // player is asked (1003) only while there is no name at all.
    if (!typed.empty()) chat_.name = typed.substr(0, 30);
    log_.push_back("chat open " + Narrow(typed));
    if (chat_.name.empty()) {
      c.Queue(MakeChatCommand(1003, u"", u""));
      return true;
    }
    chat_.left = false;
    c.Queue(MakeChatCommand(1005, chat_.name, u""));
    // Conferences and passwords are parallel lists, so the same index serves both. The client
    // learns only whether a password is set, as "1" or "0", not the password itself.
    for (std::size_t i = 0; i < chat_.conferences.size(); ++i)
      c.Queue(MakeChatCommand(1000, chat_.conferences[i], chat_.passwords[i].empty() ? u"0" : u"1"));
    c.Queue(MakeChatCommand(1, chat_.name, u""));
    JoinConference(c, u"General", u"");
    return true;
  }
  // The letter sits in bytes 7 and 8, behind the id, the length and four bytes of language, so
  // nine bytes are the least that can be read. A shorter packet still counts as handled and gets
  // no answer.
  if (p.size() < 9) return true;
  const char16_t letter = static_cast<char16_t>(p[7] << 8 | p[8]);
  ChatAction(c, letter, UnitsFrom(p, 9));
  return true;
}

// Both refusals (2 for an unknown name, 5 for a wrong password) return before anything changes, so
// a failed join leaves the player in the present conference.
void SocialScript::JoinConference(Connection& c, const std::u16string& name, const std::u16string& password) {
  auto at = std::find(chat_.conferences.begin(), chat_.conferences.end(), name);
  if (at == chat_.conferences.end()) {
    c.Queue(MakeChatCommand(2, name, u""));
    return;
  }
  if (chat_.passwords[static_cast<std::size_t>(at - chat_.conferences.begin())] != password) {
    c.Queue(MakeChatCommand(5, name, u""));
    return;
  }
  // The leave goes out while chat_.conference still holds the old name. After it the order is the
  // new conference, its two users and then the greeting by one of them.
  if (!chat_.conference.empty()) c.Queue(MakeChatCommand(1008, chat_.conference, u""));
  chat_.conference = name;
  c.Queue(MakeChatCommand(1009, name, u""));
  c.Queue(MakeChatCommand(1006, u"1" + kMirela, u""));
  c.Queue(MakeChatCommand(1006, u"0" + chat_.name, u""));
  c.Queue(MakeChatCommand(37, u"1" + kMirela, u"Welcome to " + name + u", " + chat_.name + u"!"));
}

void SocialScript::ChatAction(Connection& c, char16_t letter, const std::u16string& text) {
  log_.push_back(std::string("chat ") + static_cast<char>(letter) + " " + Narrow(text));
  // Taken before the switch, so a rename still has the old name to remove with 1007.
  const std::u16string self = u"0" + chat_.name;
  switch (letter) {
    case u'a':
      c.Queue(MakeChatCommand(37, self, text));
      c.Queue(MakeChatCommand(37, u"1" + kMirela, u"You said: " + text));
      break;
    case u'b': {
      // "\"name\"" and, after a space, the password.
      std::u16string name = text, password;
      if (!name.empty() && name[0] == u'"') {
        const std::size_t close = name.find(u'"', 1);
        // Cut out before name is overwritten, since both come from the same string. For "\"Guild\"
        // key" the closing quote is at 6, which leaves " key" here and "Guild" for the name.
        password = close == std::u16string::npos ? u"" : name.substr(close + 1);
        name = name.substr(1, close == std::u16string::npos ? std::u16string::npos : close - 1);
        // Only the one separating space goes; further spaces belong to the password.
        if (!password.empty() && password[0] == u' ') password.erase(0, 1);
      }
      JoinConference(c, name, password);
      break;
    }
    case u'c': {
      const std::size_t brace = text.find(u'{');
      const std::u16string name = text.substr(0, brace);
      std::u16string password;
      // "Guild{key}" has its braces at 5 and 9, so 9 - 5 - 1 = 3 units give "key". Without a
      // closing brace the count becomes huge and substr takes the rest of the text.
      if (brace != std::u16string::npos) password = text.substr(brace + 1, text.find(u'}', brace) - brace - 1);
      // Names must stay unique, because JoinConference takes the first match and with it that
      // entry's password.
      if (std::find(chat_.conferences.begin(), chat_.conferences.end(), name) != chat_.conferences.end()) {
        c.Queue(MakeChatCommand(32, name, u""));
        break;
      }
      // Both lists grow together to keep their indexes matched. The join below then passes the
      // password just stored, so it is not refused.
      chat_.conferences.push_back(name);
      chat_.passwords.push_back(password);
      c.Queue(MakeChatCommand(1000, name, password.empty() ? u"0" : u"1"));
      JoinConference(c, name, password);
      break;
    }
    case u'e': {
      // Only the first space splits: "Mirela hello there" tells her "hello there". Without a space
      // the message is empty.
      const std::size_t space = text.find(u' ');
      const std::u16string to = text.substr(0, space);
      const std::u16string said = space == std::u16string::npos ? u"" : text.substr(space + 1);
      if (to != kMirela) {
        c.Queue(MakeChatCommand(11, to, u""));
        break;
      }
      c.Queue(MakeChatCommand(40, to, said));
      c.Queue(MakeChatCommand(39, u"1" + kMirela, u"I heard you: " + said));
      break;
    }
    case u'h': c.Queue(MakeChatCommand(7, text, u"")); break;
    case u'l': c.Queue(MakeChatCommand(8, text, u"")); break;
    case u'i': c.Queue(MakeChatCommand(14, u"", kMirela + u", " + chat_.name)); break;
    case u'j': c.Queue(MakeChatCommand(38, self, text)); break;
    case u'm': c.Queue(MakeChatCommand(10, u"", u"")); break;
    case u'q':
      c.Queue(MakeChatCommand(1007, self, u""));
      chat_.name = text;
      c.Queue(MakeChatCommand(1, text, u""));
      c.Queue(MakeChatCommand(1006, u"0" + text, u""));
      break;
    case u't': {
      std::u16string all;
      for (const std::u16string& n : chat_.conferences) all += (all.empty() ? u"" : u", ") + n;
      c.Queue(MakeChatCommand(13, u"", all));
      break;
    }
    case u'u':
      // An empty conference name means the player is in none, and then no leave is sent.
      if (!chat_.conference.empty()) c.Queue(MakeChatCommand(1008, chat_.conference, u""));
      chat_.conference.clear();
      break;
    case u'v': c.Queue(MakeChatCommand(1004, u"", u"")); break;
    // Only a flag, with no answer to the client; HandleChat clears it when the chat is opened
    // again with a name.
    case u'X': chat_.left = true; break;
    default: c.Queue(MakeChatCommand(0, u"", u"")); break;
  }
}

// "chat bad": commands the client must take apart safely.
bool SocialScript::ChatWord(Connection& c, const std::string& word) {
  // The whole word must match; false tells the caller that nothing was queued.
  if (word != "chat bad") return false;
  c.Queue(MakeChatCommand(1006, u"", u""));                          // a user without a name
  c.Queue(MakeChatCommand(37, u"", u"nobody said this"));            // a message without a sender
  c.Queue(MakeChatCommand(37, u"1" + std::u16string(1500, u'M'), u"a name past its buffer"));
  // Both placeholders come twice, so a client that fills them in gets 2400 units from the second
  // string alone.
  c.Queue(MakeChatCommand(61, u"%1%2%1%2", std::u16string(1200, u'%')));
  c.Queue(MakeChatCommand(1234, u"unknown", u""));
  c.Queue(MakeChatText(9, u"a line of an unknown colour class"));
  c.Queue(MakeChatCommand(37, u"0Ghost", u"no terminator", false));
  return true;
}

}  // namespace testshard
