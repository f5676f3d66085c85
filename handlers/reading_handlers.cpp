/*
 * Parses the packets that carry readable text or course maps, and hands the results to the windows
 * through ReadingCalls. The private helpers do the bounded reading: a failed read leaves the
 * reader marked, so a handler can read several fields in a row and ask ok() once before it acts.
 * Where a window belongs to a game object, the handler looks that object up by serial and drops
 * the packet if it is unknown; the profile, tip and web address paths do without that lookup. The
 * handlers keep no state between packets.
 */
#include "handlers/reading_handlers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/ks_report.h"
#include "core/unicode_text.h"
#include "net/packet_reader.h"
#include "screens/login_screen_hooks.h"
#include "windows/reading_window_calls.h"
#include "world/dynamic_obj.h"
#include "world/object_manager.h"

namespace {

constexpr std::size_t kTitleChars = 59, kAuthorChars = 29, kBookLineChars = 79, kBookPageLines = 20;
constexpr std::size_t kBoardNameBytes = 30, kBoardNameChars = 31;
constexpr std::size_t kPosterChars = 29, kSubjectChars = 79, kTimeChars = 79;
constexpr std::size_t kBodyLines = 80, kBodyLineChars = 80;
constexpr std::size_t kProfileChars = 1023;
constexpr std::size_t kAddressBytes = 1023;
constexpr int kFirstCourseArt = 5021;

// UTF-8 bytes (not necessarily terminated) decoded to at most maxChars characters, ending at a 0.
std::u16string Utf8Text(std::span<const uint8_t> bytes, std::size_t maxChars) {
  // The extra place is for the decoder's terminator, so maxChars characters still fit.
  std::vector<char16_t> out(maxChars + 1);
  const int32_t n = Utf8ToUnicodeBounded(out.data(), static_cast<int32_t>(out.size()),
                                         reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return std::u16string(out.data(), static_cast<std::size_t>(std::max(n, 0)));
}

// A field of `length` bytes read from the packet (fewer when it ends first: ok() is then false).
std::span<const uint8_t> Bytes(PacketReader& r, std::size_t length) {
  const std::span<const uint8_t> rest = r.Rest();
  if (rest.size() < length) {
    // The skip past the end is what makes ok() false, so a caller may use the empty field and
    // check later.
    r.Skip(length);
    return {};
  }
  std::span<const uint8_t> field = rest.first(length);
  r.Skip(length);
  return field;
}

// A NUL-terminated UTF-8 text inside the packet; false when it does not end inside it.
bool TerminatedUtf8(PacketReader& r, std::size_t maxChars, std::u16string& out) {
  const std::span<const uint8_t> rest = r.Rest();
  const auto nul = std::find(rest.begin(), rest.end(), uint8_t{0});
  if (nul == rest.end()) {
    // Skips one byte more than is left, to mark the reader as failed.
    r.Skip(rest.size() + 1);
    return false;
  }
  const std::size_t n = static_cast<std::size_t>(nul - rest.begin());
  out = Utf8Text(rest.first(n), maxChars);
  // Steps over the 0 as well: for the bytes H, i, 0 the text has two and the reader moves three.
  r.Skip(n + 1);
  return true;
}

// A u8 length and that many UTF-8 bytes (a length of 0 is an empty text).
std::u16string LengthUtf8(PacketReader& r, std::size_t maxChars) {
  const uint8_t length = r.U8();
  return Utf8Text(Bytes(r, length), maxChars);
}

CDynamicObj* Known(uint32_t serial) { return GetObjectBySerial(serial); }

// Checks nothing itself; HeaderArrived asks ok() once, after the title and author are read too.
void ReadBookHeader(PacketReader& r, BookHeader& h) {
  h.serial = r.U32();
  h.writable = r.U8() != 0;
  h.editable = r.U8() != 0;
  h.pageCount = r.U16();
}

void HeaderArrived(const BookHeader& h, const PacketReader& r) {
  if (!r.ok()) return;
  CDynamicObj* book = Known(h.serial);
  if (!book) return;
  ReadingCalls().BookHeaderArrived(book, h);
}

}  // namespace

void HandleBookHeader(PacketBytes packet) {
  PacketReader r(packet);
  BookHeader h;
  ReadBookHeader(r, h);
  // Title and author sit in fixed fields of 60 and 30 bytes, each read in full even when its text
  // ends early, so the next field starts at the right place.
  h.title = Utf8Text(Bytes(r, 60), kTitleChars);
  h.author = Utf8Text(Bytes(r, 30), kAuthorChars);
  h.headerKind = 1;
  HeaderArrived(h, r);
}

void HandleBookHeaderEx(PacketBytes packet) {
  PacketReader r(packet);
  BookHeader h;
  ReadBookHeader(r, h);
  // Here a 16-bit length comes before each text, so the fields vary in size; the text kept is
  // bounded as in the fixed form.
  const uint16_t titleLength = r.U16();
  h.title = Utf8Text(Bytes(r, titleLength), kTitleChars);
  const uint16_t authorLength = r.U16();
  h.author = Utf8Text(Bytes(r, authorLength), kAuthorChars);
  h.headerKind = 2;
  HeaderArrived(h, r);
}

void HandleBookPages(PacketBytes packet) {
  PacketReader r(packet);
  const uint32_t serial = r.U32();
  const uint16_t count = r.U16();
  if (!r.ok()) return;
  CDynamicObj* book = Known(serial);
  if (!book) return;
  // A packet that ends before its last page changes nothing.
  std::vector<BookPageText> pages;
  for (int i = 0; i < count; ++i) {
    BookPageText page;
    page.page = r.U16();
    const uint16_t lines = r.U16();
    if (!r.ok()) return;
    // With 25 lines announced, lineCount is 20, yet the loop reads all 25 so that the next page
    // begins where it should.
    page.lineCount = static_cast<uint16_t>(std::min<std::size_t>(lines, kBookPageLines));
    bool whole = true;
    for (int l = 0; l < lines && whole; ++l) {
      std::u16string text;
      whole = TerminatedUtf8(r, kBookLineChars, text);
      // Lines past the twentieth are read over, not kept.
      if (whole && page.lines.size() < kBookPageLines) page.lines.push_back(std::move(text));
    }
    if (!whole) return;
    pages.push_back(std::move(page));
  }
  if (!pages.empty()) ReadingCalls().BookPagesArrived(book, pages);
}

void HandleBulletinBoard(PacketBytes packet) {
  PacketReader r(packet);
  const uint8_t sub = r.U8();
  if (!r.ok()) return;
  switch (sub) {
    case 0: {
      const uint32_t board = r.U32();
      const std::u16string name = Utf8Text(Bytes(r, kBoardNameBytes), kBoardNameChars);
      if (!r.ok()) return;
      if (CDynamicObj* o = Known(board)) ReadingCalls().BoardOpened(o, name);
      return;
    }
    case 1: {
      BoardSummary s;
      s.board = r.U32();
      s.message = r.U32();
      s.parent = r.U32();
      s.author = LengthUtf8(r, kPosterChars);
      s.subject = LengthUtf8(r, kSubjectChars);
      s.time = LengthUtf8(r, kTimeChars);
      if (!r.ok()) return;
      CDynamicObj* board = Known(s.board);
      CDynamicObj* message = Known(s.message);
      if (!board || !message) return;
      // A parent of 0 gives a null pointer, and one not known here does not drop the summary,
      // unlike the board and the message.
      ReadingCalls().BoardSummaryArrived(board, message, s.parent ? Known(s.parent) : nullptr, s);
      return;
    }
    case 2: {
      BoardMessage m;
      m.board = r.U32();
      m.message = r.U32();
      m.author = LengthUtf8(r, kPosterChars);
      m.subject = LengthUtf8(r, kSubjectChars);
      m.time = LengthUtf8(r, kTimeChars);
      // The author's appearance: read over.
      r.U16();
      r.U16();
      const uint8_t pairs = r.U8();
      // Four bytes for each pair: a count of 3 passes over 12.
      r.Skip(4u * pairs);
      const uint8_t lines = r.U8();
      if (!r.ok()) return;
      for (int i = 0; i < lines; ++i) {
        std::u16string line = LengthUtf8(r, kBodyLineChars);
        if (!r.ok()) return;  // a message cut short opens nothing
        // Lines beyond 80 are read but not kept, so a cut in them still drops the message.
        if (m.body.size() < kBodyLines) m.body.push_back(std::move(line));
      }
      CDynamicObj* message = Known(m.message);
      if (!message) return;
      ReadingCalls().BoardMessageArrived(message, m);
      return;
    }
    default:
      return;
  }
}

void HandleMapDetails(PacketBytes packet) {
  PacketReader r(packet);
  MapDetails d;
  d.serial = r.U32();
  d.art = r.U16();
  d.x1 = r.U16();
  d.y1 = r.U16();
  d.x2 = r.U16();
  d.y2 = r.U16();
  d.width = r.U16();
  d.height = r.U16();
  if (!r.ok()) return;
  CDynamicObj* map = Known(d.serial);
  // Art numbers below 5021 are turned away without a report, as are objects that are no course
  // map.
  if (!map || !map->IsCourseMap() || d.art < kFirstCourseArt) return;
  if (d.width < 1 || d.height < 1 || d.width > kMaxCourseMapSide || d.height > kMaxCourseMapSide) {
    KSReport::warning("HandleMapDetails: a map area of %u x %u is outside 1 to %d; no window.\n", d.width, d.height,
                      kMaxCourseMapSide);
    return;
  }
  ReadingCalls().MapDetailsArrived(map, d);
}

void HandleMapPlot(PacketBytes packet) {
  PacketReader r(packet);
  MapPlot p;
  p.serial = r.U32();
  p.command = r.U8();
  p.index = r.U8();
  // The plot is moved by a fixed offset: 100, 100 in the packet is passed on as 124, 131.
  p.x = r.U16() + 24;
  p.y = r.U16() + 31;
  if (!r.ok()) return;
  CDynamicObj* map = Known(p.serial);
  if (!map || !map->IsCourseMap()) return;
  ReadingCalls().MapPlotArrived(map, p);
}

void HandleTipWindow(PacketBytes packet) {
  PacketReader r(packet);
  const uint8_t kind = r.U8();
  const uint32_t number = r.U32();
  const uint16_t length = r.U16();
  if (!r.ok()) return;
  const std::span<const uint8_t> rest = r.Rest();
  if (rest.size() < length) return;  // a text cut short opens nothing
  const std::span<const uint8_t> text = rest.first(length);
  // The bytes are copied, since the span only points into the packet, and they are passed on
  // undecoded.
  ReadingCalls().TipArrived(kind, number, std::vector<uint8_t>(text.begin(), text.end()));
}

void HandleObjectHelp(PacketBytes packet) {
  PacketReader r(packet);
  const uint32_t serial = r.U32();
  if (!r.ok()) return;
  std::u16string text;
  // Unlike a profile text, this one needs no 0: it also ends at the packet's end or at 1,023
  // characters, and what was read so far is passed on.
  while (text.size() < kProfileChars) {
    const uint16_t ch = r.U16();
    if (!r.ok() || ch == 0) break;
    text.push_back(static_cast<char16_t>(ch));
  }
  if (text.empty()) return;
  if (CDynamicObj* o = Known(serial)) ReadingCalls().ObjectHelpArrived(o, text);
}

void HandleOpenUrl(PacketBytes packet) {
  PacketReader r(packet);
  const std::span<const uint8_t> rest = r.Rest();
  std::string address;
  for (uint8_t b : rest) {
    // Ends at a 0 byte, at the packet's end or after 1,023 bytes; a longer address is cut, not
    // refused.
    if (b == 0 || address.size() == kAddressBytes) break;
    address.push_back(static_cast<char>(b));
  }
  // Checked before leaving full screen, so an empty address changes nothing on screen.
  if (address.empty()) return;
  // The browser is to be seen: the client leaves full screen first.
  LoginScreenServices().leaveFullScreen();
  ReadingCalls().OpenUrl(address);
}

void HandleProfile(PacketBytes packet) {
  PacketReader r(packet);
  ProfileText p;
  p.serial = r.U32();
  if (!r.ok()) return;
  // The title: 8-bit up to a 0 byte; the footer and the body: UTF-16 up to a 0 character. Each is
  // cut at 1,023 characters (the rest of a longer one is read over); a text that does not end inside
  // the packet opens nothing.
  for (;;) {
    const uint8_t ch = r.U8();
    if (!r.ok()) return;
    if (ch == 0) break;
    // Each byte becomes the character of the same number, with no UTF-8 decoding: 0xE9 gives
    // U+00E9.
    if (p.title.size() < kProfileChars) p.title.push_back(static_cast<char16_t>(ch));
  }
  // The footer comes before the body in the packet, so the order of this list matters.
  for (std::u16string* text : {&p.footer, &p.body}) {
    for (;;) {
      const uint16_t ch = r.U16();
      if (!r.ok()) return;
      if (ch == 0) break;
      if (text->size() < kProfileChars) text->push_back(static_cast<char16_t>(ch));
    }
  }
  ReadingCalls().ProfileArrived(p);
}
