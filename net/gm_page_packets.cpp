/*
 * Decodes the two GM page packets and turns a decoded page into the HTML of the page box.
 * ReadGMPage fills a local record and hands it over only once the last check has passed, so a
 * dropped packet leaves the caller's record as it was. GMPageHtml later joins that record's names,
 * numbers and text into lines. No state is kept between calls.
 */
#include "net/gm_page_packets.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "net/packet_reader.h"

namespace {

// Gives each byte the UTF-16 unit of the same value. The unsigned loop variable matters: byte 0xE9
// becomes 0x00E9, where a signed char would be extended to 0xFFE9.
std::u16string Widened(std::string_view text) {
  std::u16string out;
  for (unsigned char c : text) out.push_back(c);
  return out;
}

// A name of a signed length byte: read whole, kept to `room` bytes; false for a negative length
// or one past the packet.
bool ReadName(PacketReader& r, std::size_t room, std::string& out) {
  const int8_t length = r.I8();
  if (!r.ok() || length < 0 || static_cast<std::size_t>(length) > r.Rest().size()) return false;
  const std::span<const uint8_t> bytes = r.Rest().subspan(0, static_cast<std::size_t>(length));
  out.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(room, bytes.size())));
  const std::size_t nul = out.find('\0');
  if (nul != std::string::npos) out.resize(nul);
  // Skips the full sent length, not the kept one, so the next field is read from its right place
  // even when the name was cut at `room` or at a zero byte.
  r.Skip(static_cast<std::size_t>(length));
  return true;
}

// The attribute lets the compiler check the arguments against the format. Results are cut at 511
// characters, so the callers here pass numbers and short fixed words and join packet names
// outside.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

}  // namespace

PageRead ReadGMPage(PacketBytes packet, GMPageRecord& out) {
  PacketReader r(packet);
  r.U32();  // not read
  GMPageRecord p;
  p.pageId = r.U32();
  if (!r.ok()) return PageRead::Dropped;
  // Tested before the other fields are read, so a packet that ends right after this id still
  // counts as NothingQueued, not Dropped.
  if (p.pageId == 0xFFFFFFFFu) return PageRead::NothingQueued;
  p.firstCustomerNumber = r.U32();
  p.secondCustomerNumber = r.U32();
  p.customerSerial = r.U32();
  if (!r.ok() || !ReadName(r, kPageCustomerNameBytes, p.customerName)) return PageRead::Dropped;
  p.extra = r.U16();
  if (!r.ok() || !ReadName(r, kPageShardNameBytes, p.shardName)) return PageRead::Dropped;
  p.callTime = r.U32();
  p.facet = r.U16();
  p.x = r.U32();
  p.y = r.U32();
  p.z = r.U32();
  p.volume = r.U32();
  p.rank = r.U32();
  p.spare = r.U32();
  p.pageType = r.U32();
  p.shardFlag = r.I8();
  p.tag = r.Text(3);
  const uint16_t units = r.U16();
  if (!r.ok()) return PageRead::Dropped;
  const std::span<const uint8_t> rest = r.Rest();
  // The sent count is in 16-bit units. A count of 10 with 7 bytes left gives min(10, 3) = 3 units,
  // and the odd byte is ignored.
  const std::size_t present = std::min<std::size_t>(units, rest.size() / 2);
  // Units arrive low byte first: 0x41 0x00 is "A".
  for (std::size_t i = 0; i < present; ++i)
    p.text.push_back(static_cast<char16_t>(rest[2 * i] | (rest[2 * i + 1] << 8)));
  out = std::move(p);
  return PageRead::Page;
}

bool ReadGMQueueCount(PacketBytes packet, uint32_t& count) {
  PacketReader r(packet);
  r.U16();  // not read
  // Assigned before the check, so the count means something only when the result is true.
  count = r.U32();
  return r.ok();
}

std::string QueueCountText(uint32_t count) {
  if (count == 0) return "There are currently 0 calls in the global queue that you can answer.";
  if (count == 1) return "There is currently 1 call in the global queue that you can answer.";
  return Format("There are currently %u calls in the global queue that you can answer.", count);
}

std::string CallTimeText(uint32_t t) {
  std::string text;
  // Both comparisons are strict and zero parts are left out: 3661 gives "1h 1m 1s", 7200 gives "2h
  // 0s", 3600 gives "60m 0s" and 60 gives "60s".
  if (t > 3600) {
    text += Format("%uh ", t / 3600);
    t %= 3600;
  }
  if (t > 60) {
    text += Format("%um ", t / 60);
    t %= 60;
  }
  return text + Format("%us", t);
}

const char* FacetName(uint16_t facet) {
  switch (facet) {
    case 0: return "Varn";
    case 1: return "Sollis";
    case 2: return "Drossmark";
    default: return "Unkown";
  }
}

const char* PageTypeWord(uint32_t type) {
  switch (type) {
    case 0: return "STUCK";
    case 1: return "OTHER";
    case 2: return "HARASSMENT";
    case 3: return "ADVICE";
    case 4: return "TRANSFER";
    case 8: return "HELPME";
    default: return "UNKNOWN";
  }
}

std::u16string InertHtmlText(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    // The full-width form lies at a fixed distance: "<" is 0x3C, and 0x3C - 0x20 + 0xFF00 =
    // 0xFF1C. One unit replaces one unit, so the length stays the same.
    if (c == u'<' || c == u'"' || c == u'\\')
      out.push_back(static_cast<char16_t>(c - 0x20 + 0xFF00));
    else
      out.push_back(c);
  }
  return out;
}

std::u16string GMPageHtml(const GMPageRecord& p) {
  // Strings from the packet must pass through this before they are joined; the <BR> tags are added
  // outside it, so they keep working as markup.
  auto inert = [](const std::string& s) { return InertHtmlText(Widened(s)); };
  std::u16string html = u"Customer: " + inert(p.customerName) +
                        Widened(Format(" %u (%u) %s<BR>", p.secondCustomerNumber, p.firstCustomerNumber,
                                       p.customerSerial == kNoPageCustomer ? "Offline" : ""));
  // z travels unsigned but is shown signed: 0xFFFFFFFB prints as -5.
  html += u"Coords: " + inert(p.shardName) +
          Widened(Format(" (%u,%u,%d) map %s<BR>", p.x, p.y, static_cast<int32_t>(p.z), FacetName(p.facet)));
  html += Widened(Format("ID: %u  Rank: %u  Volume: %u<BR>", p.pageId, p.rank, p.volume));
  html += Widened(Format("Type: %s<BR>", PageTypeWord(p.pageType)));
  html += Widened("Call Time: " + CallTimeText(p.callTime) + "<BR>");
  html += u"<BR>[" + inert(p.tag) + u"] " + InertHtmlText(p.text);
  return html;
}
