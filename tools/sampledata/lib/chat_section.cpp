#include "tools/sampledata/lib/chat_section.h"

namespace sampledata {

SectionContent SampleChatSection() {
  std::vector<std::u16string> t(102);
  t[0] = u"New conference...";
  t[1] = u"(no conference)";
  t[2] = u"Commands";
  // The command menu's labels; their commands are entries 68 to 85.
  t[3] = u"Send a private message";
  t[4] = u"Ignore someone";
  t[5] = u"Leave the conference";
  t[6] = u"List the conferences";
  t[7] = u"Change your chat name";
  t[9] = u"Who is here?";
  t[10] = u"Emote";
  t[11] = u"Stop ignoring someone";
  t[12] = u"Kick someone out";
  t[14] = u"Leave the chat";
  t[16] = u"Welcome to the chat. What name will you use?";
  t[17] = u"Name:";
  t[18] = u"Start a new conference";
  t[19] = u"Name:";
  t[20] = u"Password:";
  // The server's lines: entry 20 + command.
  t[21] = u"You are known in the chat as %1.";
  t[22] = u"There is no conference named %1.";
  t[23] = u"%1 has left the conference.";
  t[24] = u"%1 has joined the conference.";
  t[25] = u"That password is wrong.";
  t[26] = u"%1 is ignoring you.";
  t[27] = u"You are ignoring %1.";
  t[28] = u"You no longer ignore %1.";
  t[29] = u"%1 was kicked out of the conference.";
  t[30] = u"Only a moderator may do that.";
  t[31] = u"%1 is not in the chat.";
  t[32] = u"The conference %1 already exists.";
  t[33] = u"Conferences: %2";
  t[34] = u"Here: %2";
  for (int n = 35; n <= 56; ++n) t[n] = u"Chat: %1 %2";
  t[57] = u"%1: %2";
  t[58] = u"%1 %2";
  t[59] = u"%1 tells you: %2";
  t[60] = u"You tell %1: %2";
  t[61] = u"%1 in %2";
  // The typed commands, letter 'b' onwards: entry 65 + k goes as letter 'b' + k.
  t[65] = u"/join ";
  t[66] = u"/create ";
  t[68] = u"/msg ";
  t[71] = u"/ignore ";
  t[72] = u"/who$";
  t[73] = u"/me ";
  t[75] = u"/unignore ";
  t[76] = u"/kick ";
  t[80] = u"/nick ";
  t[83] = u"/list$";
  t[84] = u"/leave$";
  t[85] = u"/quit$";
  t[95] = u"You have joined the conference %1.";
  // The titles of the dialogs of the commands that take an argument, in menu order.
  t[96] = u"Send a private message to whom?";
  t[97] = u"Ignore whom?";
  t[98] = u"Your new chat name:";
  t[99] = u"Your emote:";
  t[100] = u"Stop ignoring whom?";
  t[101] = u"Kick whom?";
  SectionContent s;
  s.name = "chat";
  s.strings = std::move(t);
  return s;
}

}  // namespace sampledata
