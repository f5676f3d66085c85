/*
 * Turns text into still pictures that the options window holds as children, each shown on one
 * page. Both public functions work the same way: measure the text with the font service, allocate
 * a zeroed pixel buffer of that size, draw into it and hand it to AddPicture, which adds it to the
 * window. Row labels are one line each in the Unicode font. Captions are first wrapped word by
 * word in a bitmap font and then centred line by line.
 */
#include "screens/option_labels.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gump/gump_services.h"
#include "gump/static_gumps.h"
#include "render/unicode_font.h"
#include "screens/options_gump.h"

namespace {

CDumbGump* AddPicture(OptionsGump& w, int x, int y, int width, int height, const std::vector<uint16_t>& pixels,
                      int page) {
  auto* g = new CDumbGump(x, y, &w, width, height, 0, pixels.data(), -1);
  g->page = static_cast<uint8_t>(page);
  g->AddGump(&w);
  return g;
}

// The words of a text laid into lines no wider than wrapWidth in a bitmap font (a word wider than
// that stands alone on its line).
std::vector<std::string> WrapWords(const std::string& text, int font, int wrapWidth) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    // With no space left, find gives npos and min cuts it to the text's size; at then becomes size
    // + 1 and the loop ends. "ab  cd" gives "ab", an empty word and "cd"; the empty one is
    // skipped, so runs of spaces shrink to one.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    const std::string tried = line.empty() ? word : line + " " + word;
    int32_t w = 0, h = 0, base = 0;
    gumpsvc::Get().calcInfo(font, tried.c_str(), &w, &h, &base);
    if (w > wrapWidth && !line.empty()) {
      lines.push_back(line);
      line = word;
    } else {
      line = tried;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

void AddRowLabels(OptionsGump& w, int tab, const int (*places)[2], int count, int page) {
  const gumpsvc::UnicodeTextSettings style{0, 6, false};
  gumpsvc::UnicodeTextScope scope(style);
  int n = 0;
  for (const auto& row : w.rows) {
    if (row->tab != tab) continue;
    if (n >= count) break;
    // An empty label measures 0, so the width is raised to 1 to keep the picture from having no
    // pixels.
    const int width = std::max(1, gumpsvc::Get().unicodeWidth(row->label.c_str()));
    std::vector<uint16_t> pixels(static_cast<std::size_t>(width) * kUnicodeLineHeight, 0);
    gumpsvc::Get().unicodeDraw(row->label.c_str(), 0, 0, kOptionTextColour,
                               MakeImageTarget(pixels.data(), width, kUnicodeLineHeight),
                               {0, 0, width, kUnicodeLineHeight});
    AddPicture(w, places[n][0], places[n][1], width, kUnicodeLineHeight, pixels, page);
    ++n;
  }
}

CDumbGump* AddBitmapFontLabel(OptionsGump& w, int x, int y, const char* text, int wrapWidth, int page) {
  constexpr int kFont = 1, kHue = 902;
  const std::vector<std::string> lines = WrapWords(text, kFont, wrapWidth);
  int width = 1, height = 0;
  std::vector<int32_t> widths, heights, bases;
  for (const std::string& line : lines) {
    int32_t lw = 0, lh = 0, base = 0;
    gumpsvc::Get().calcInfo(kFont, line.c_str(), &lw, &lh, &base);
    widths.push_back(lw);
    heights.push_back(lh);
    bases.push_back(base);
    width = std::max<int>(width, lw);
    height += lh;
  }
  // Adding 1 and clearing the lowest bit rounds up: 151 becomes 152, 152 stays.
  width = (width + 1) & ~1;
  height = std::max(height, 1);
  std::vector<uint16_t> pixels(static_cast<std::size_t>(width) * height, 0);
  const DrawTarget t = MakeImageTarget(pixels.data(), width, height);
  int top = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Widths, heights and bases run parallel to lines. A 100 pixel line in a 152 pixel picture
    // starts at x 26, and its y is the line's top plus the base calcInfo gave.
    gumpsvc::Get().drawString((width - widths[i]) / 2, top + bases[i], kFont, kHue, lines[i].c_str(), t,
                              {0, 0, width, height});
    top += heights[i];
  }
  return AddPicture(w, x, y, width, height, pixels, page);
}
