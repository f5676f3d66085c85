/*
 * Plays the server's side of readable and usable things. EnteredWorld lays them around the player
 * and has to run first, since it sets the player and position that later answers use. Handle then
 * sorts client packets by id: a double-click goes through Use to the Send methods, while edits go
 * to Board, Plot or the book cases and change the stored state. The next opening is built from
 * that same state, so the client sees its own changes again. Request reaches some of these answers
 * by typed word and arms the refusal that Plot later uses up.
 */
#include "tools/testshard/lib/reading_play.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tools/testshard/lib/item_world.h"
#include "tools/testshard/lib/packet_writer.h"
#include "tools/testshard/lib/shard_speech.h"

namespace testshard {

using namespace reading;

namespace {

// Empty strings may stand only at the end of a page: SendTomePage counts the filled lines and
// sends that many from the top.
const char* const kTomeText[kTomePages][3] = {
    {"The sample isle", "lies in a ring of sea.", ""},
    {"A river runs north", "to south, west of", "the village."},
    {"A house stands east", "of it, a hill beyond.", ""},
    {"The end.", "", ""},
};

// A text field of the client's packet: bytes up to a 0 inside it.
std::string ZeroText(const Packet& p, std::size_t& at) {
  std::string out;
  while (at < p.size() && p[at] != 0) out.push_back(static_cast<char>(p[at++]));
  // Stepping over the 0 leaves at on the next field, so calls can follow one another; a text cut
  // off by the packet's end leaves at there.
  if (at < p.size()) ++at;
  return out;
}

// A u8 length (counting its 0) and that many bytes.
std::string CountedText(const Packet& p, std::size_t& at) {
  if (at >= p.size()) return {};
  const std::size_t n = p[at++];
  std::string out;
  // Zeros are skipped in the result but still counted in the position. A length of 4 with "Hi!"
  // and its 0 gives three characters and moves at by five in all. A length reaching past the
  // packet stops at its end.
  for (std::size_t i = 0; i < n && at < p.size(); ++i, ++at)
    if (p[at] != 0) out.push_back(static_cast<char>(p[at]));
  return out;
}

// The length byte counts the closing 0, so "Be kind." goes out with 9. A line can therefore have
// at most 254 characters.
PacketWriter& BoardText(PacketWriter& w, const std::string& t) {
  w.U8(static_cast<uint32_t>(t.size() + 1));
  return w.Text(t);
}

Packet Item(uint32_t serial, uint16_t graphic, int x, int y, int z, uint16_t hue, uint32_t container = 0,
            uint16_t amount = 1) {
  ShardItem item;
  item.serial = serial;
  item.graphic = graphic;
  item.amount = amount;
  item.hue = hue;
  item.container = container;
  item.x = x;
  item.y = y;
  item.z = z;
  // This world is a throwaway, used only to build the packet; the item is not added to the item
  // play.
  ItemWorld world;
  return world.Where(item);
}

// 0xB7: an object's help text, in UTF-16 to the packet's end.
Packet HelpText(uint32_t serial) {
  // Things without a text of their own, such as the tome or the map, keep this one.
  std::u16string text = u"Something of the sample isle.";
  if (serial == kBook) text = u"A book you can write in. Double-click it to open it; turn its pages at the corners.";
  if (serial == kSpellbook) text = u"A spellbook.";
  if (serial == kBoard) text = u"The village's bulletin board.";
  PacketWriter w(0xB7, true);
  w.U32(serial);
  for (char16_t ch : text) w.U16(ch);
  return w.Done();
}

}  // namespace

void ReadingScript::EnteredWorld(Connection& c, uint32_t player, int x, int y, int z) {
  player_ = player;
  x_ = x;
  y_ = y;
  z_ = z;
  // The thread is seeded once, so posts made before a later entry survive it. The second message
  // names the first as its parent, which makes it a reply.
  if (messages_.empty()) {
    messages_.push_back({kFirstMessage, 0, "Mayor", "Welcome", "today", {"Welcome to the sample isle.", "Be kind."}});
    messages_.push_back({kFirstMessage + 1, kFirstMessage, "Tess", "RE: Welcome", "today", {"Thank you!"}});
  }
  // Three things lie in the row at y + 1 and three in the row at y - 1, leaving the player's own
  // spot free.
  const struct {
    uint32_t serial;
    uint16_t graphic;
    int dx, dy;
  } things[] = {{kBook, kBookGraphic, -1, 1},  {kTome, kTomeGraphic, 0, 1}, {kSpellbook, kSpellbookGraphic, 1, 1},
                {kDyeTub, kDyeTubGraphic, -1, -1}, {kMap, kMapGraphic, 0, -1}, {kBoard, kBoardGraphic, 1, -1}};
  // A pocketed spellbook is left off the ground, and the tub appears in the last hue it was given.
  for (const auto& t : things)
    if (t.serial != kSpellbook || !spellbookInPack_)
      c.Queue(Item(t.serial, t.graphic, x + t.dx, y + t.dy, z, t.serial == kDyeTub ? tubHue_ : 0));
  // The item play made its things again for this entry.
  if (spellbookInPack_) PutSpellbookInPack(c);
}

// Needs items_ to be set: "pocket" checks it before raising spellbookInPack_, and EnteredWorld
// calls this only when that flag is up.
void ReadingScript::PutSpellbookInPack(Connection& c) {
  ShardItem book;
  book.serial = kSpellbook;
  book.graphic = kSpellbookGraphic;
  book.container = items::kPackSerial;
  book.x = 50;
  book.y = 60;
  book.name = "spellbook";
  c.Queue(items_->Where(items_->Add(book)));
}

bool ReadingScript::Request(Connection& c, const std::string& word) {
  if (word == "notice") {
    const std::string text = "The harbour is closed today.\rCome back tomorrow.";
    // The length field leaves out the closing 0 that Text adds; the carriage return in the text
    // parts its lines.
    c.Queue(PacketWriter(0xA6, true).U8(2).U32(7).U16(static_cast<uint32_t>(text.size())).Text(text).Done());
    return true;
  }
  if (word == "web") {
    c.Queue(PacketWriter(0xA5, true).Text("https://example.org/kestra").Done());
    return true;
  }
  if (word == "radar") {
    c.Queue(PacketWriter(0x24).U32(1).U16(5010).Done());
    return true;
  }
  if (word == "light") {
    // The level runs 10, 20, 0 and round again.
    light_ = static_cast<uint8_t>((light_ + 10) % 30);
    c.Queue(PacketWriter(0x4F).U8(light_).Done());
    return true;
  }
  if (word == "help") {
    // The book's help text without a hover, as a shard that explains an object it points out.
    c.Queue(HelpText(kBook));
    return true;
  }
  if (word == "deny") {
    // Nothing is sent now; the flag waits for the next edit request in Plot and is used up there.
    denyNext_ = true;
    return true;
  }
  // Without an item world or an entered player the word falls through and is reported as unknown.
  if (word == "pocket" && items_ && player_ != 0) {
    spellbookInPack_ = true;
    PutSpellbookInPack(c);
    return true;
  }
  return false;
}

void ReadingScript::SendTip(Connection& c, uint32_t number) {
  static const char* const kTips[] = {
      "Double-click the book beside you to write in it; turn its pages at the corners.",
      "Drag a spell out of your spellbook to keep it at hand.\rDouble-click the icon to cast it.",
      "Open the map and ask to edit it: each click plots a pin of your course.",
  };
  // Tip numbers wrap over the three texts, so number 4 shows the second one, while the packet
  // carries the number itself.
  const std::string text = kTips[number % 3];
  c.Queue(PacketWriter(0xA6, true).U8(0).U32(number).U16(static_cast<uint32_t>(text.size())).Text(text).Done());
}

bool ReadingScript::Handle(Connection& c, const Packet& p) {
  if (p.empty()) return false;
  // These ids have two length bytes after the id, so their fields start at offset 3; the others
  // start at 1.
  const bool variable = p[0] == 0x66 || p[0] == 0x71 || p[0] == 0xD4 || p[0] == 0xB8 || p[0] == 0x12 || p[0] == 0x3A;
  PacketFields f(p, variable ? 3 : 1);
  switch (p[0]) {
    case 0x06: {
      // The top bit is dropped, so 0xC0003001 opens the book just as 0x40003001 does.
      const uint32_t serial = f.U32() & 0x7FFFFFFFu;
      // The six serials are consecutive from kBook to kBoard, so a range test is enough. Other
      // serials return false and stay unclaimed.
      if (serial < kBook || serial > kBoard) return false;
      Use(c, serial);
      return true;
    }
    case 0x09: {
      const uint32_t serial = f.U32();
      // The order must follow the serials, because serial - kBook is the index: the map is 4 and
      // the board 5.
      static const char* const kNames[] = {"a book", "a tome", "a spellbook", "a dye tub", "a map", "a bulletin board"};
      if (serial < kBook || serial > kBoard) return false;
      const char* name = kNames[serial - kBook];
      std::u16string wide(name, name + std::char_traits<char>::length(name));
      c.Queue(MakeUnicodeSpeech(serial, 6, 0x3B2, 3, name, wide));
      return true;
    }
    case 0xA7: {
      const uint16_t tip = f.U16();
      const uint8_t direction = f.U8();
      // A nonzero direction goes one forward; zero goes one back and stops at tip 0 instead of
      // wrapping below it.
      tip_ = direction ? tip + 1u : (tip > 0 ? tip - 1u : 0u);
      SendTip(c, tip_);
      return true;
    }
    case 0x34: {
      f.U32();
      if (f.U8() != 5) return false;
      PacketWriter w(0x3A, true);
      w.U8(0);
      // The full list numbers skills from 1, because a 0 ends it; the map's keys start at 0, so
      // key 7 is sent as 8. SendSkill sends the key unchanged.
      for (const auto& [skill, s] : skills_) w.U16(static_cast<uint32_t>(skill + 1)).U16(s.value).U16(s.value).U8(s.lock);
      c.Queue(w.U16(0).Done());
      return true;
    }
    case 0x3A: {
      const int skill = f.U16();
      const uint8_t lock = f.U8();
      // A short packet or a number of 50 or more changes nothing but is still claimed.
      if (!f.ok() || skill >= 50) return true;
      // A skill not held so far gets an entry here, with value 0.
      skills_[skill].lock = lock;
      SendSkill(c, skill);
      return true;
    }
    case 0x12:
      if (p.size() < 4 || (p[3] != 0x24 && p[3] != 0x27 && p[3] != 0x56)) return false;
      TextCommand(c, p);
      return true;
    case 0x66: {
      const uint32_t serial = f.U32();
      f.U16();
      const uint16_t page = f.U16();
      const uint16_t lines = f.U16();
      // A line count of 0xFFFF marks a request for the page instead of text for it.
      if (serial == kTome && lines == 0xFFFF) {
        SendTomePage(c, page);
      } else if (serial == kBook && page >= 1 && page <= kBookPages) {
        std::vector<std::string>& kept = bookPages_[page];
        // The page is replaced as a whole, so fewer lines than before leave no old ones behind.
        kept.clear();
        // The text starts after the id (1), length (2), serial (4), page count (2), page number
        // (2) and line count (2), 13 bytes in all. Only the packet's first page is read.
        std::size_t at = 13;
        for (int i = 0; i < lines && at < p.size(); ++i) kept.push_back(ZeroText(p, at));
      }
      return true;
    }
    case 0x93:
    case 0xD4: {
      if (f.U32() != kBook) return true;
      if (p[0] == 0x93) {
        // The old header has fixed places: the title at 9, after id, serial, two flag bytes and
        // page count, and the author 60 bytes later at 69.
        std::size_t at = 9;
        bookTitle_ = ZeroText(p, at);
        at = 69;
        bookAuthor_ = ZeroText(p, at);
      } else {
        // Here the title follows its own length field and ends at its 0. The next two bytes are
        // the author's length, skipped because ZeroText finds the end by itself.
        std::size_t at = 13;
        bookTitle_ = ZeroText(p, at);
        at += 2;
        bookAuthor_ = ZeroText(p, at);
      }
      return true;
    }
    case 0x71: Board(c, p); return true;
    case 0x56: Plot(c, p); return true;
    case 0x95: {
      if (f.U32() != kDyeTub) return true;
      f.U16();
      tubHue_ = f.U16();
      // The tub is sent again at the spot EnteredWorld gave it, so the offsets here must match the
      // ones there.
      c.Queue(Item(kDyeTub, kDyeTubGraphic, x_ - 1, y_ - 1, z_, tubHue_));
      return true;
    }
    case 0xB8: {
      const uint8_t kind = f.U8();
      const uint32_t serial = f.U32();
      // Kind 1 stores a new profile body, its length counted in UTF-16 units; other kinds ask for
      // a profile and get the answer below.
      if (kind == 1) {
        f.U16();
        const uint16_t n = f.U16();
        profile_.clear();
        for (int i = 0; i < n && f.ok(); ++i) profile_.push_back(static_cast<char16_t>(f.U16()));
        return true;
      }
      PacketWriter w(0xB8, true);
      w.U32(serial).Text(serial == player_ ? "Tester the Adventurer" : "A stranger").Units(u"", true);
      c.Queue(w.Units(serial == player_ ? profile_ : u"", true).Done());
      return true;
    }
    case 0xB6: c.Queue(HelpText(f.U32())); return true;
    default: return false;
  }
}

void ReadingScript::Use(Connection& c, uint32_t serial) {
  switch (serial) {
    case kBook: SendBook(c); break;
    case kTome:
      // Only the tome's header goes out here; the client asks for each page and SendTomePage
      // answers.
      c.Queue(PacketWriter(0x93).U32(kTome).U8(0).U8(0).U16(kTomePages).Fixed("Of the Isle", 60).Fixed("A Sage", 30).Done());
      break;
    case kSpellbook: SendSpellbook(c); break;
    case kDyeTub: c.Queue(PacketWriter(0x95).U32(kDyeTub).U16(kDyeTubGraphic).U16(0x1517).Done()); break;
    case kMap: SendMap(c); break;
    case kBoard: SendBoard(c); break;
    default: break;
  }
}

void ReadingScript::SendBook(Connection& c) {
  PacketWriter h(0xD4, true);
  h.U32(kBook).U8(1).U8(1).U16(kBookPages);
  // Both lengths count the closing 0, so the default "My journal" is sent with 11.
  h.U16(static_cast<uint32_t>(bookTitle_.size() + 1)).Text(bookTitle_);
  h.U16(static_cast<uint32_t>(bookAuthor_.size() + 1)).Text(bookAuthor_);
  c.Queue(h.Done());
  // A book with no pages kept is opened by its header alone.
  if (bookPages_.empty()) return;
  PacketWriter pages(0x66, true);
  pages.U32(kBook).U16(static_cast<uint32_t>(bookPages_.size()));
  // Pages go in ascending number, each with its line count. BookPage() makes an entry for a page
  // it is asked about, so such a page is sent with 0 lines.
  for (const auto& [page, lines] : bookPages_) {
    pages.U16(static_cast<uint32_t>(page)).U16(static_cast<uint32_t>(lines.size()));
    for (const std::string& line : lines) pages.Text(line);
  }
  c.Queue(pages.Done());
}

void ReadingScript::SendTomePage(Connection& c, uint16_t page) {
  // Pages count from 1, the array from 0; a page outside the tome gets no answer.
  if (page < 1 || page > kTomePages) return;
  PacketWriter w(0x66, true);
  w.U32(kTome).U16(1).U16(page);
  const auto& lines = kTomeText[page - 1];
  int count = 0;
  for (const char* line : lines) count += line[0] ? 1 : 0;
  w.U16(static_cast<uint32_t>(count));
  for (int i = 0; i < count; ++i) w.Text(lines[i]);
  c.Queue(w.Done());
}

void ReadingScript::SendSpellbook(Connection& c) {
  // Opens the spellbook as a container, with 0xFFFF in the field where "radar" puts 5010; the
  // contents follow in a packet of their own.
  c.Queue(PacketWriter(0x24).U32(kSpellbook).U16(0xFFFF).Done());
  const uint16_t amounts[] = {1, 2, 9, 20, 0, 65};
  PacketWriter w(0x3C, true);
  w.U16(static_cast<uint32_t>(std::size(amounts)));
  // The amount field carries the spell number. Serials run on from kFirstSpell and each item lies
  // 5 further right, so the sixth is at x 35.
  for (std::size_t i = 0; i < std::size(amounts); ++i)
    w.U32(kFirstSpell + static_cast<uint32_t>(i)).U16(kSpellGraphic).U8(0).U16(amounts[i]).U16(10 + 5 * i).U16(10).U32(kSpellbook).U16(0);
  c.Queue(w.Done());
}

void ReadingScript::SendBoard(Connection& c) {
  c.Queue(PacketWriter(0x71, true).U8(0).U32(kBoard).Fixed("Village board", 30).Done());
  // Messages are listed as items inside the board; their texts go out only when the client asks
  // for them by serial.
  for (const Message& m : messages_) c.Queue(Item(m.serial, kMessageGraphic, 0, 0, 0, 0, kBoard));
}

void ReadingScript::SendSummary(Connection& c, const Message& m) {
  PacketWriter w(0x71, true);
  w.U8(1).U32(kBoard).U32(m.serial).U32(m.parent);
  // Each text is a length byte and exactly that many bytes without a closing 0, so "Mayor" is 5
  // and five letters. Body lines, written by BoardText, do count a 0.
  for (const std::string* t : {&m.author, &m.subject, &m.time}) w.U8(static_cast<uint32_t>(t->size())).Fixed(t->c_str(), t->size());
  c.Queue(w.Done());
}

void ReadingScript::SendMessage(Connection& c, const Message& m) {
  PacketWriter w(0x71, true);
  w.U8(2).U32(kBoard).U32(m.serial);
  for (const std::string* t : {&m.author, &m.subject, &m.time}) w.U8(static_cast<uint32_t>(t->size())).Fixed(t->c_str(), t->size());
  w.U16(400).U16(0).U8(0).U8(static_cast<uint32_t>(m.body.size()));
  for (const std::string& line : m.body) BoardText(w, line);
  c.Queue(w.Done());
}

void ReadingScript::Board(Connection& c, const Packet& p) {
  PacketFields f(p, 3);
  const uint8_t sub = f.U8();
  const uint32_t board = f.U32();
  if (board != kBoard) return;
  if (sub == 3 || sub == 4) {
    const uint32_t serial = f.U32();
    // Request 4 gets the summary and 3 the whole message; a serial that matches none gets no
    // answer.
    for (const Message& m : messages_)
      if (m.serial == serial) sub == 4 ? SendSummary(c, m) : SendMessage(c, m);
    return;
  }
  if (sub != 5) return;
  Message m;
  // Messages are never removed, so the count gives a free serial: the first post after the two
  // seeded ones becomes 0x40003102.
  m.serial = kFirstMessage + static_cast<uint32_t>(messages_.size());
  m.parent = f.U32();
  m.author = "Tester";
  m.time = "just now";
  // The subject starts after the id, length, sub-command, board serial and parent serial: 1 + 2 +
  // 1 + 4 + 4 = 12.
  std::size_t at = 12;
  m.subject = CountedText(p, at);
  // A packet that ends after the subject makes a post with an empty body.
  const int lines = at < p.size() ? p[at++] : 0;
  for (int i = 0; i < lines && at < p.size(); ++i) m.body.push_back(CountedText(p, at));
  messages_.push_back(m);
  c.Queue(Item(m.serial, kMessageGraphic, 0, 0, 0, 0, kBoard));
}

void ReadingScript::SendMap(Connection& c) {
  c.Queue(PacketWriter(0x90).U32(kMap).U16(5021).U16(850).U16(850).U16(1150).U16(1150).U16(300).U16(300).Done());
  // Pins go one to a packet in stored order, since their indexes are what later edits refer to.
  for (const Pin& pin : pins_)
    c.Queue(PacketWriter(0x56).U32(kMap).U8(1).U8(0).U16(static_cast<uint32_t>(pin.x)).U16(static_cast<uint32_t>(pin.y)).Done());
  // Reopening the map tells the client again that editing is on; when it is off, nothing is sent.
  if (editing_) c.Queue(PacketWriter(0x56).U32(kMap).U8(7).U8(1).U16(0).U16(0).Done());
}

void ReadingScript::Plot(Connection& c, const Packet& p) {
  PacketFields f(p, 1);
  if (f.U32() != kMap) return;
  const uint8_t command = f.U8();
  const std::size_t index = f.U8();
  // Coordinates are signed 16-bit values, so 0xFFFF is kept as -1.
  const int x = static_cast<int16_t>(f.U16()), y = static_cast<int16_t>(f.U16());
  switch (command) {
    case 1: pins_.push_back({x, y}); break;
    // An index beyond the end is pulled back to it: with three pins, inserting at 9 appends a
    // fourth. Moving and removing ignore such an index instead.
    case 2: pins_.insert(pins_.begin() + static_cast<std::ptrdiff_t>(std::min(index, pins_.size())), {x, y}); break;
    case 3:
      if (index < pins_.size()) pins_[index] = {x, y};
      break;
    case 4:
      if (index < pins_.size()) pins_.erase(pins_.begin() + static_cast<std::ptrdiff_t>(index));
      break;
    case 5: pins_.clear(); break;
    case 6:
      // A refusal is spent once and leaves editing_ as it was; otherwise the request flips the
      // state and reports the new one.
      if (denyNext_) {
        denyNext_ = false;
        c.Queue(PacketWriter(0x56).U32(kMap).U8(8).U8(0).U16(0).U16(0).Done());
      } else {
        editing_ = !editing_;
        c.Queue(PacketWriter(0x56).U32(kMap).U8(7).U8(editing_ ? 1 : 0).U16(0).U16(0).Done());
      }
      break;
    default: break;
  }
}

// Sends one skill by its number from 0, with 255 in place of the full list's 0. Looking up a skill
// not held adds it with value 0.
void ReadingScript::SendSkill(Connection& c, int skill) {
  const Skill& s = skills_[skill];
  c.Queue(PacketWriter(0x3A, true).U8(255).U16(static_cast<uint32_t>(skill)).U16(s.value).U16(s.value).U8(s.lock).Done());
}

void ReadingScript::TextCommand(Connection& c, const Packet& p) {
  if (p.size() < 5) return;
  const uint8_t type = p[3];
  std::size_t at = 4;
  const std::string text = ZeroText(p, at);
  if (type == 0x24) {
    // Only the leading number counts, so "9 0" is skill 9, and text without a number reads as
    // skill 0.
    const int skill = std::atoi(text.c_str());
    if (skill < 0 || skill >= 50) return;
    // Each use raises the value by one, so skill 0 goes from 505 to 506 and the client is told at
    // once.
    skills_[skill].value = static_cast<uint16_t>(skills_[skill].value + 1);
    SendSkill(c, skill);
  } else if (type == 0x27 || type == 0x56) {
    // Casts are kept as the text that came, in order, and get no answer.
    casts_.push_back(text);
  }
}

}  // namespace testshard
