/*
 * Converts between messenger messages and their UTF-16 wire text. Outgoing requests get a command
 * prefix and a closing CR LF; incoming bytes are cut into messages at zero units, and small
 * parsers then pick the command, argument or notice text out of a message. No state is kept
 * between calls.
 */
#include "net/messenger_lines.h"

namespace {

const char* PrefixOf(int type) {
  switch (type) {
    case 1: return "/g ";
    case 2: return "/b ";
    case 3: return "/a ";
    case 4: return "/d ";
    case 5: return "/v ";
    case 6: return "/r ";
    case 7: return "/x\r\n";
    case 8: return "/o ";
    case 9: return "/s ";
    case 10: return "/i ";
    case 11: return "/e ";
    case 12: return "/m ";
    case 13: return "/y ";
    case 14: return "/j ";
    case 15: return "/q ";
    default: return "ECHO: ";
  }
}

// For these three types the caller's text is ignored: type 9 yields "/s \r\n".
bool CarriesText(int type) { return type != 2 && type != 9 && type != 13; }

}  // namespace

// Appends to `out` without clearing it.
void GMMessengerFormatLine(std::u16string& out, int type, std::u16string_view text) {
  for (const char* p = PrefixOf(type); *p; ++p) out.push_back(static_cast<char16_t>(*p));
  if (CarriesText(type)) out.append(text);
  out.append(u"\r\n");
}

// `take` gets a view of a reused buffer, valid during that call only. The caller keeps the bytes
// past the returned count: 2F 00 70 00 00 00 2F delivers "/p", returns 6 and leaves the last byte
// for the next call.
std::size_t SplitMessengerStream(const uint8_t* bytes, std::size_t count,
                                 const std::function<void(std::u16string_view message)>& take) {
  std::size_t units = count / 2;
  std::size_t start = 0;  // first unit of the message being scanned
  std::size_t consumed = 0;
  std::u16string message;
  for (std::size_t u = 0; u < units; ++u) {
    if ((bytes[2 * u] | bytes[2 * u + 1]) != 0) continue;
    message.clear();
    for (std::size_t i = start; i < u; ++i)
      message.push_back(static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
    while (u + 1 < units && (bytes[2 * (u + 1)] | bytes[2 * (u + 1) + 1]) == 0) ++u;
    start = u + 1;
    consumed = 2 * start;
    if (!message.empty()) take(message);
  }
  return consumed;
}

std::u16string MessengerCommand(std::u16string_view message) {
  if (message.size() < 2) return {};
  std::u16string c(message.substr(0, 2));
  for (char16_t& ch : c)
    if (ch >= u'A' && ch <= u'Z') ch = static_cast<char16_t>(ch - u'A' + u'a');
  return c;
}

std::u16string_view MessengerArgument(std::u16string_view message) {
  return message.size() > 4 ? message.substr(4) : std::u16string_view();
}

// "/k Down at 5\r\nmore" gives "Down at 5"; the text starts at unit 3, one earlier than in
// MessengerArgument.
std::u16string_view MessengerNoticeText(std::u16string_view message) {
  std::u16string_view text = message.size() > 3 ? message.substr(3) : std::u16string_view();
  std::size_t cut = text.find_first_of(u"\r\n");
  return cut == std::u16string_view::npos ? text : text.substr(0, cut);
}
