/*
 * Sends test windows, menus and text questions and checks the client's answers against what was
 * sent. Request opens one by its word and notes it as open; Handle passes an answer packet to its
 * checker and has Say report the resulting line. A refused answer leaves the open state untouched,
 * so a correct one can still follow. Menus and queries run in chains, where an accepted answer
 * sends the next one. The tables below serve both sides, sending and checking, so a change to a
 * window must be made in its table too.
 */
#include "tools/testshard/lib/gump_script.h"

#include <algorithm>
#include <cstdio>

#include "tools/sampledata/lib/server_window_ids.h"
#include "tools/testshard/lib/item_world.h"
#include "tools/testshard/lib/packet_writer.h"
#include "tools/testshard/lib/shard_speech.h"

namespace testshard {
namespace {

namespace sw = sampledata::server_window;

// The layout of every keyword, and the lines it points into.
std::string Layout(bool fixed) {
  // snprintf cuts whatever does not fit in here, so a longer layout would lose its end without any
  // error.
  char b[4096];
  // Values meet their marks by position alone: a mark added to or taken from the text needs the
  // same change at the same place in the list of values. Only the button with id 1 sends a reply;
  // the others turn pages.
  std::snprintf(b, sizeof b,
                "%s"
                "{ResizePic 0 0 %d 420 360}{ gumppic 370 10 %d }{text 20 14 30 0}"
                "{checkertrans 10 320 400 30}{gumppictiled 20 330 380 20 %d}{button 340 324 %d %d 1 0 1}"
                "{page 1}{text 20 40 30 1}"
                "{checkbox 20 70 %d %d 1 101}{text 42 70 3 2}{checkbox 20 92 %d %d 0 102}{text 42 92 3 3}"
                "{group 1}{radio 20 124 %d %d 1 201}{text 42 124 3 4}{radio 20 146 %d %d 0 202}{text 42 146 3 5}"
                "{group 0}{group 2}{radio 200 124 %d %d 0 211}{text 222 124 3 6}{radio 200 146 %d %d 1 212}"
                "{text 222 146 3 7}{group 0}"
                "{croppedtext 20 176 150 18 3 8}{resizepic 14 198 %d 214 28}{textentry 20 204 200 20 3 301 9}{text 20 230 3 10}"
                "{button 340 290 %d %d 0 2 0}"
                "{page 2}{htmlgump 20 40 380 120 11 1 1}{xmfhtmlgump 20 170 380 60 %d 0 1}"
                "{xmfhtmlgumpcolor 20 240 380 40 %d 0 0 32767}"
                "{button 20 290 %d %d 0 1 0}{button 340 290 %d %d 0 3 0}"
                "{page 3}{text 20 40 30 12}{group 3}{page 1}{tilepic 20 70 %d}{tilepic 80 70 %d}{text 20 110 3 13}"
                "{button 20 140 %d %d 0 2 0}{page 2}{text 20 110 3 14}{button 20 140 %d %d 0 1 0}"
                "{group 0}{page 3}{button 20 290 %d %d 0 2 0} stray text is ignored",
                fixed ? "{nomove}{noclose}{nodispose}" : "", sw::kFrame, sw::kEmblem, sw::kTile, sw::kOkUp, sw::kOkDown,
                sw::kCheckOff, sw::kCheckOn, sw::kCheckOff, sw::kCheckOn, sw::kRadioOff, sw::kRadioOn, sw::kRadioOff,
                sw::kRadioOn, sw::kRadioOff, sw::kRadioOn, sw::kRadioOff, sw::kRadioOn, sw::kFrame, sw::kNextUp, sw::kNextDown,
                sw::kNewsMessage, sw::kRulesMessage, sw::kBackUp, sw::kBackDown, sw::kNextUp, sw::kNextDown,
                sw::kWideItem, sw::kAliasedItem, sw::kNextUp, sw::kNextDown, sw::kBackUp, sw::kBackDown, sw::kBackUp,
                sw::kBackDown);
  return b;
}

// The layout points at these lines by index, so their order is fixed: 8 is the cropped text, 9 the
// first content of the entry field and 11 the HTML. A line put in the middle would shift all that
// follow.
const std::vector<std::u16string>& Lines() {
  static const std::vector<std::u16string> lines = {
      u"Kestra test shard: one window of every kind",
      u"Page 1 of 3: choices",
      u"Send me the news",
      u"Show hints",
      u"Warrior",
      u"Mage",
      u"Day",
      u"Night",
      u"A line far too long for its box is cut with three dots",
      u"Mirela",
      u"Type into the field; OK sends everything",
      u"<BODY TEXT=#F0E8C0 LINK=#80C0FF VLINK=#E0A0FF><B>HTML</B> with a <A HREF=\"https://kestra.example/\">web "
      u"link</A>, an <A INT HREF=\"help/gumps\">internal link</A> and a <A HREF=\"#end\">jump to the end</A>.<BR>"
      u"Line two<BR>Line three<BR>Line four<BR>Line five<BR>Line six<BR><A NAME=\"end\">The end.</A></BODY>",
      u"Page 3 of 3: a group with pages of its own",
      u"Group page 1",
      u"Group page 2",
  };
  return lines;
}

// The same ids as in the layout: two checkboxes, then the radio pairs 201/202 and 211/212.
// GumpReply refuses any other and also takes the size of this list as the highest count.
constexpr uint32_t kSwitches[] = {101, 102, 201, 202, 211, 212};
constexpr uint16_t kEntryId = 301;

struct MenuEntry {
  uint16_t graphic, hue;
  const char* text;
};
// MenuChoice compares an answer with these values, so graphic and hue must come back as they were
// sent. The last entry has no text on purpose of the menu packet's zero length, which MenuChoice
// reports as "without text".
constexpr MenuEntry kObjectEntries[] = {
    {sw::kWideItem, 0, "a wide crate"}, {sw::kNineItem, 0, "a thin rod"}, {sw::kEightItem, 0x22, "a needle"},
    {sw::kAliasedItem, 0, "an aliased bowl"}, {sw::kWideItem, 0, ""}};
constexpr MenuEntry kTextEntries[] = {{0, 0, "Stay in town"}, {0x1E80, 0, "Sail to the isles"}, {0, 0, "Go home"}};

// Texts go out behind a one-byte length and without a closing zero, so the question, each entry's
// text and the number of entries must stay within 255.
Packet Menu(uint16_t id, const char* question, const MenuEntry* entries, std::size_t n) {
  PacketWriter w(0x7C, true);
  w.U32(kMenuSerial).U16(id);
  const std::string q = question;
  w.U8(static_cast<uint32_t>(q.size()));
  for (char ch : q) w.U8(static_cast<uint8_t>(ch));
  w.U8(static_cast<uint32_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    const std::string t = entries[i].text;
    w.U16(entries[i].graphic).U16(entries[i].hue).U8(static_cast<uint32_t>(t.size()));
    for (char ch : t) w.U8(static_cast<uint8_t>(ch));
  }
  return w.Done();
}

// Bit 1 of cancel allows the player to cancel. The style gives maximum its meaning: letters for
// style 1, the greatest number for style 2, and nothing for other styles, which take no text.
struct QueryForm {
  uint8_t cancel, style;
  uint32_t maximum;
  const char* caption;
  const char* description;
};
// The index is also the id in the packet, and QueryReply asks the forms in this order.
constexpr QueryForm kQueries[] = {
    {1, 1, 20, "What is your horse called?", "A name of 20 letters at most"},
    {0, 2, 5000, "How many arrows do you buy?", "Up to 5000"},
    {0, 7, 0, "Just press OK.", "No field here"},
};

std::string Hex(uint32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%X", v);
  return b;
}

}  // namespace

Packet MakeGenericGump(bool fixed) {
  PacketWriter w(0xB0, true);
  const std::string layout = Layout(fixed);
  // The two windows differ in serial, type and place, so both can be open at once and their
  // replies told apart.
  w.U32(fixed ? kFixedGumpSerial : kGumpSerial).U32(fixed ? kFixedGumpType : kGumpType).U32(fixed ? 200 : 40).U32(fixed ? 100 : 60);
  // The layout's length counts its closing zero. The lines below are counted in units and have no
  // zero.
  w.U16(static_cast<uint32_t>(layout.size() + 1));
  for (char ch : layout) w.U8(static_cast<uint8_t>(ch));
  w.U8(0);
  w.U16(static_cast<uint32_t>(Lines().size()));
  for (const std::u16string& line : Lines()) {
    w.U16(static_cast<uint32_t>(line.size()));
    for (char16_t u : line) w.U16(u);
  }
  return w.Done();
}

// The client is to answer with this button, and GumpReply accepts that number only after such a
// packet was sent.
Packet MakeCloseGenericGump(uint32_t type, uint32_t button) {
  return PacketWriter(0xBF, true).U16(4).U32(type).U32(button).Done();
}

Packet MakeObjectMenu() {
  return Menu(kObjectMenuId, "Which one do you take?", kObjectEntries, std::size(kObjectEntries));
}

Packet MakeTextMenu() { return Menu(kTextMenuId, "Where now?", kTextEntries, std::size(kTextEntries)); }

// The callers pass 0 to 2, so the id sent equals the index into kQueries that QueryReply uses
// later.
Packet MakeStringQuery(int form) {
  const QueryForm& q = kQueries[std::clamp(form, 0, 2)];
  PacketWriter w(0xAB, true);
  w.U32(kQuerySerial).U16(static_cast<uint32_t>(form));
  const std::string caption = q.caption, description = q.description;
  // Both lengths include the closing zero: the 26 letters of "What is your horse called?" are sent
  // as 27.
  w.U16(static_cast<uint32_t>(caption.size() + 1));
  for (char ch : caption) w.U8(static_cast<uint8_t>(ch));
  w.U8(0).U8(q.cancel).U8(q.style).U32(q.maximum);
  w.U16(static_cast<uint32_t>(description.size() + 1));
  for (char ch : description) w.U8(static_cast<uint8_t>(ch));
  return w.U8(0).Done();
}

bool GumpScript::Request(Connection& c, const std::string& word) {
  if (word == "gump") {
    c.Queue(MakeGenericGump(false));
    gumpOpen_ = true;
  } else if (word == "gump fixed") {
    c.Queue(MakeGenericGump(true));
    fixedOpen_ = true;
  } else if (word == "gump close") {
    // The window still counts as open until the client's reply arrives. Clearing gumpOpen_ here
    // would make GumpReply refuse that very reply.
    c.Queue(MakeCloseGenericGump(kGumpType, kGumpCloseButton));
    closeSent_ = true;
  } else if (word == "menu") {
    c.Queue(MakeObjectMenu());
    menuOpen_ = kObjectMenuId;
  } else if (word == "query") {
    // Starts the chain from the first form, even when a later one was waiting for its answer.
    c.Queue(MakeStringQuery(0));
    queryOpen_ = 0;
  } else {
    return false;
  }
  return true;
}

void GumpScript::Say(Connection& c, const std::string& line) {
  said_.push_back(line);
  c.Queue(MakeAsciiSpeech(0xFFFFFFFFu, 0, 0x3B2, 3, "System", line));
}

std::string GumpScript::GumpReply(const Packet& p) {
  // Reading starts behind the id and the length word. The declarations below initialise from left
  // to right, which keeps the fields in their order in the packet.
  PacketFields f(p, 3);
  const uint32_t serial = f.U32(), type = f.U32(), button = f.U32();
  const bool fixed = serial == kFixedGumpSerial;
  // The serial picks the window; that window must then be open and the type must be its own.
  if (!(fixed ? fixedOpen_ && type == kFixedGumpType : serial == kGumpSerial && gumpOpen_ && type == kGumpType))
    return "gump reply refused: no such window open (" + Hex(serial) + ", type " + Hex(type) + ")";
  const bool closing = !fixed && closeSent_ && button == kGumpCloseButton;
  // Button 1 is good for both windows. Button 0, a plain close, counts only for the window that
  // may be closed, and the close button only after "gump close".
  if (button != 1 && !closing && !(button == 0 && !fixed))
    return "gump reply refused: button " + std::to_string(button) + " is none of the window's";
  std::string line = std::string(fixed ? "fixed gump" : "gump") + " reply: button " + std::to_string(button) + ", switches";
  const uint32_t switches = f.U32();
  // Tested before the loop, so a damaged count cannot make it run long.
  if (!f.ok() || switches > std::size(kSwitches)) return "gump reply refused: " + std::to_string(switches) + " switches";
  int warriorOrMage = 0, dayOrNight = 0;
  for (uint32_t i = 0; i < switches; ++i) {
    const uint32_t id = f.U32();
    if (std::find(std::begin(kSwitches), std::end(kSwitches), id) == std::end(kSwitches))
      return "gump reply refused: switch " + std::to_string(id) + " is none of the window's";
    // Each comparison adds 0 or 1: switches 201 and 211 give one choice in both groups, while 201
    // and 202 give 2 and 0 and are refused. The rule holds for every accepted button, closing
    // included.
    warriorOrMage += id == 201 || id == 202;
    dayOrNight += id == 211 || id == 212;
    line += " " + std::to_string(id);
  }
  if (warriorOrMage != 1 || dayOrNight != 1) return "gump reply refused: a radio group without exactly one choice";
  const uint32_t entries = f.U32();
  if (!f.ok() || entries != 1) return "gump reply refused: " + std::to_string(entries) + " entries, not 1";
  const uint16_t id = f.U16(), length = f.U16();
  std::string text;
  for (uint16_t i = 0; i < length && f.ok(); ++i) {
    const uint16_t unit = f.U16();
    // A unit outside ASCII becomes one question mark, so the reported text keeps one character per
    // unit.
    text.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
  }
  // Looks at the whole entry at once: cut short, the wrong field, too long, or followed by further
  // bytes.
  if (!f.ok() || id != kEntryId || length > 239 || f.Left() != 0) return "gump reply refused: a damaged entry";
  // Reached only when all checks have passed. closeSent_ goes too, so the close button needs a new
  // "gump close" next time.
  if (fixed) {
    fixedOpen_ = false;
  } else {
    gumpOpen_ = false;
    closeSent_ = false;
  }
  return line + ", entry " + std::to_string(id) + " \"" + text + "\"";
}

std::string GumpScript::MenuChoice(Connection& c, const Packet& p) {
  // This packet has no length word, so its fields start right behind the id.
  PacketFields f(p, 1);
  const uint32_t serial = f.U32();
  const uint16_t id = f.U16(), index = f.U16(), graphic = f.U16(), hue = f.U16();
  // menuOpen_ holds the id of the one menu that may be answered, so a late answer to the object
  // menu is refused once the text menu is open.
  if (!f.ok() || serial != kMenuSerial || id != menuOpen_) return "menu answer refused: no such menu open";
  const bool object = id == kObjectMenuId;
  const std::size_t n = object ? std::size(kObjectEntries) : std::size(kTextEntries);
  const MenuEntry* entries = object ? kObjectEntries : kTextEntries;
  std::string line;
  if (index == 0) {
    if (graphic != 0 || hue != 0) return "menu answer refused: a cancel with a graphic";
    line = std::string(object ? "object" : "text") + " menu: cancelled";
  } else {
    if (index > n) return "menu answer refused: entry " + std::to_string(index) + " of " + std::to_string(n);
    // Answers count from 1 because 0 means cancel: index 2 is entries[1], "a thin rod" in the
    // object menu.
    const MenuEntry& e = entries[index - 1];
    // A text menu's answer must carry hue 0, whatever its table says.
    if (graphic != e.graphic || hue != (object ? e.hue : 0)) return "menu answer refused: not the entry's graphic and hue";
    line = std::string(object ? "object" : "text") + " menu: chose " + std::to_string(index) + " (" +
           (e.text[0] ? e.text : "without text") + ")";
  }
  menuOpen_ = 0;
  // A cancelled object menu leads on to the text menu just as a choice does; the text menu ends
  // the chain.
  if (object) {
    c.Queue(MakeTextMenu());
    menuOpen_ = kTextMenuId;
  }
  return line;
}

std::string GumpScript::QueryReply(Connection& c, const Packet& p) {
  PacketFields f(p, 3);
  const uint32_t serial = f.U32();
  const uint16_t id = f.U16();
  const uint8_t accepted = f.U8();
  const uint16_t length = f.U16();
  // A negative queryOpen_ means that no query is waiting. As id must equal it, the index into
  // kQueries below stays within the table.
  if (!f.ok() || serial != kQuerySerial || queryOpen_ < 0 || id != queryOpen_) return "query answer refused: no such query";
  std::string text;
  for (uint16_t i = 0; i < length && f.ok(); ++i) text.push_back(static_cast<char>(f.U8()));
  // The length counts the closing zero, so an empty answer still has one byte. Bytes after the
  // text are refused too.
  if (!f.ok() || text.empty() || text.back() != 0 || f.Left() != 0) return "query answer refused: a text without its end";
  text.pop_back();
  const QueryForm& q = kQueries[id];
  if (text.find('\0') != std::string::npos) return "query answer refused: a text with a 0 inside";
  if (q.style == 1 && text.size() > q.maximum) return "query answer refused: longer than asked";
  if (q.style == 2) {
    uint64_t value = 0;
    bool digits = !text.empty();
    for (char ch : text) {
      digits = digits && ch >= '0' && ch <= '9';
      // Held at one above the greatest 32-bit number, so a long row of digits neither overflows
      // nor wraps back into range: 99999999999 ends as 4294967296, which exceeds any maximum.
      if (digits) value = std::min<uint64_t>(value * 10 + static_cast<uint64_t>(ch - '0'), UINT32_MAX + uint64_t{1});
    }
    if (!digits || value > q.maximum) return "query answer refused: not a number up to " + std::to_string(q.maximum);
  }
  if (q.style != 1 && q.style != 2 && !text.empty()) return "query answer refused: a text without a field";
  // Only the first form has this bit. The text checks above apply to a cancelled answer as well.
  if (!accepted && !(q.cancel & 1)) return "query answer refused: cancelled without Cancel";
  const std::string line = "query " + std::to_string(id) + ": \"" + text + "\" " + (accepted ? "accepted" : "cancelled");
  // The forms follow as 0, 1, 2 and then -1 for none. A refused answer returns earlier and leaves
  // the same form waiting.
  queryOpen_ = id + 1 < static_cast<int>(std::size(kQueries)) ? id + 1 : -1;
  if (queryOpen_ >= 0) c.Queue(MakeStringQuery(queryOpen_));
  return line;
}

bool GumpScript::Handle(Connection& c, const Packet& packet) {
  if (packet.empty()) return false;
  switch (packet[0]) {
    case 0xB1: Say(c, GumpReply(packet)); return true;
    // The checker runs before Say, so the next menu is queued ahead of the line about this answer.
    // The same goes for queries.
    case 0x7D: Say(c, MenuChoice(c, packet)); return true;
    case 0xAC: Say(c, QueryReply(c, packet)); return true;
    default: return false;
  }
}

}  // namespace testshard
