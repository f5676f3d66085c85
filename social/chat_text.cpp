/*
 * Turns the "chat" language section into displayed lines, and typed lines into single-letter
 * actions. ChatEntry fetches a text and FormatChatEntry fills its placeholders, while
 * MatchChatCommand asks for its entries through the callback it is given. The colour functions
 * read Config() at each call, so a changed setting counts from the next lookup. ChatCommandKindOf
 * sorts a server command into a kind, from which ChatCommandNeedsWindow tells whether a window
 * must be open. No state is kept between calls.
 */
#include "social/chat_text.h"

#include <array>
#include <utility>

#include "core/config.h"
#include "core/language_manager.h"

namespace {

char16_t FoldAZ(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// The command entries tried in order, with the letter each sends.
struct LetterEntry {
  int entry;
  char16_t letter;
};
// Built at compile time: k from 0 to 24 pairs entries 65 to 89 with 'b' to 'z', for example entry
// 67 with 'd'. The last three are tried after those, so 92 and 93 are further ways to send 'z',
// and 90 sends a capital 'A', distinct from the 'a' of an unmatched line.
constexpr auto kLetterTable = [] {
  std::array<LetterEntry, 28> t{};
  std::size_t i = 0;
  for (int k = 0; k <= 24; ++k) t[i++] = {65 + k, static_cast<char16_t>(u'b' + k)};
  t[i++] = {92, u'z'};
  t[i++] = {93, u'z'};
  t[i++] = {90, u'A'};
  return t;
}();

}  // namespace

std::u16string ChatEntry(int n) {
  LanguageSection* s =
      LanguageManager::loadSection("chat", LanguageManager::getUserLanguageCodeString(), "chat", false, false, false);
  const char16_t* text = s ? s->getStr(n, true) : nullptr;
  return text ? std::u16string(text) : std::u16string();
}

std::u16string FormatChatEntry(std::u16string_view entry, std::u16string_view first, std::u16string_view second,
                               int32_t* nameStart, int32_t* nameEnd) {
  std::u16string out;
  int32_t start = -1, end = -1;
  auto append = [&](std::u16string_view text) {
    out.append(text.substr(0, kChatLineUnits - out.size()));
  };
  for (std::size_t i = 0; i < entry.size() && out.size() < kChatLineUnits; ++i) {
    if (entry[i] != u'%' || i + 1 == entry.size()) {  // a "%" that ends the entry is shown
      out.push_back(entry[i]);
      continue;
    }
    if (i + 1 < entry.size() && entry[i + 1] == u'1') {
      const std::size_t at = out.size();
      append(first);
      // The span's end is inclusive: "%1: %2" with "Ann" and "hi" gives "Ann: hi" and the span 0
      // to 2. If "%1" occurs twice, the later insertion sets the span.
      if (!first.empty() && out.size() > at) {
        start = static_cast<int32_t>(at);
        end = static_cast<int32_t>(out.size()) - 1;
      }
    } else {
      append(second);
    }
    ++i;  // the placeholder's second character
  }
  if (nameStart) *nameStart = start;
  if (nameEnd) *nameEnd = end;
  return out;
}

ChatAction MatchChatCommand(std::u16string_view line, const ChatEntries& entries) {
  for (const LetterEntry& e : kLetterTable) {
    const std::u16string t = entries(e.entry);
    if (t.size() < 2) continue;
    const std::size_t n = t.size() - 1;
    if (line.size() < n) continue;
    bool same = true;
    for (std::size_t i = 0; i < n && same; ++i) same = FoldAZ(t[i]) == FoldAZ(line[i]);
    if (!same) continue;
    // The match needs no word boundary: with the entry "/xy " n is 3, so "/XY hi" leaves "hi" and
    // "/xyz" leaves "z".
    std::size_t skip = n;
    if (skip < line.size() && line[skip] == u' ') ++skip;
    return ChatAction{e.letter, std::u16string(line.substr(skip))};
  }
  return ChatAction{u'a', std::u16string(line)};
}

ChatColours ChatClassColours(int colourClass) {
  const ConfigSettings& c = Config();
  switch (colourClass) {
    case 1:
    case 3: return {c.chatColorOpsText, c.chatColorOpsName};
    case 2: return {c.chatColorMutedText, c.chatColorMutedName};
    case 4: return {c.chatColorSelfText, c.chatColorSelfName};
    case 5: return {c.chatColorSystemMessage, c.chatColorSystemMessage};
    default: return {c.chatColorText, c.chatColorName};
  }
}

int32_t ChatUserColour(char16_t digit) {
  const ConfigSettings& c = Config();
  if (digit == u'1' || digit == u'3') return c.chatColorOpsName;
  if (digit == u'2') return c.chatColorMutedName;
  return c.chatColorName;
}

ChatCommandKind ChatCommandKindOf(uint16_t command) {
  // 3 and 37 to 39 also lie within 1 to 41, so they must be tested before that range or they would
  // become plain system lines.
  if (command == 3) return ChatCommandKind::UserLeft;
  if (command >= 37 && command <= 39) return ChatCommandKind::UserMessage;
  if (command >= 1 && command <= 41) return ChatCommandKind::SystemLine;
  switch (command) {
    case 1000: return ChatCommandKind::AddConference;
    case 1001: return ChatCommandKind::RemoveConference;
    case 1003: return ChatCommandKind::AskChatName;
    case 1004: return ChatCommandKind::CloseWindow;
    case 1005: return ChatCommandKind::OpenWindow;
    case 1006: return ChatCommandKind::UpdateUser;
    case 1007: return ChatCommandKind::RemoveUser;
    case 1008: return ChatCommandKind::LeftConference;
    case 1009: return ChatCommandKind::JoinedConference;
    default: return ChatCommandKind::Error;
  }
}

bool ChatCommandNeedsWindow(ChatCommandKind kind) {
  return kind != ChatCommandKind::AskChatName && kind != ChatCommandKind::OpenWindow;
}
