#pragma once
// The layout text of a server-described window: brace commands, each a keyword and its numbers
// ("{ button 10 20 247 248 1 0 5 }"). The reader is a pure function from the text to the commands
// it holds, in layout order. It reads only within the text it is given; keywords are compared
// without case; numbers are decimal, separated by white space and kept within 32 bits. Text outside
// braces, unknown keywords, commands longer than 1,023 bytes and commands short of numbers are left
// out.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

enum class GumpKeyword {
  Page,
  NoDispose,
  NoMove,
  NoClose,
  Group,
  GumpPic,
  TilePic,
  Text,
  CroppedText,
  TextEntry,
  Radio,
  Button,
  CheckBox,
  ResizePic,
  HtmlGump,
  XmfHtmlGump,
  XmfHtmlGumpColor,
  CheckerTrans,
  GumpPicTiled,
};

struct GumpCommand {
  static constexpr int kMaxNumbers = 8;
  GumpKeyword keyword = GumpKeyword::Page;
  std::array<int32_t, kMaxNumbers> n{};
};

constexpr std::size_t kGumpCommandLimit = 1023;

std::vector<GumpCommand> ReadGumpLayout(std::string_view layout);
// The keyword's name as the layout writes it, and the count of numbers it takes.
const char* GumpKeywordName(GumpKeyword keyword);
int GumpKeywordNumbers(GumpKeyword keyword);
