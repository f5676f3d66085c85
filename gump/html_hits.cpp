// The document's hit tests: the link under a point (from the rectangles of the last render) and
// the first run's characters under a point and at an index, walked with the drawing's line rules.
#include <algorithm>

#include "core/unicode_text.h"
#include "gump/html_document.h"
#include "gump/page_history.h"
#include "render/unicode_font.h"

namespace {

char16_t Fold(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
           return Fold(x) == Fold(y);
         });
}

// One character of the first run as the line rules place it: its line, its x from the line's
// start and its advance. A line feed or a space that ends a line starts the next one.
struct Cell {
  enum Kind { kOrdinary, kLineFeed, kBreakingSpace };
  int index;
  int line;
  int x;
  int width;
  Kind kind;
};

}  // namespace

int HTMLDocument::LinkAt(int px, int py, std::u16string& address) {
  address.clear();
  for (HtmlLink& link : links) {
    for (const ScreenRect& r : link.rects) {
      if (px < r.left || px >= r.right || py < r.top || py >= r.bottom) continue;
      if (link.address.empty()) return -1;
      link.visited = true;
      if (link.address[0] != u'#') {
        address = link.address;
        PageHistory::Instance().Add(address);
        return link.internal ? 1 : 0;
      }
      const std::u16string_view name = std::u16string_view(link.address).substr(1);
      for (const HtmlLink& target : links)
        if (SameIgnoringCase(target.name, name)) return target.anchorY;
      return -1;
    }
  }
  return -1;
}

namespace {

// Walks the first run's cells in order; f answers false to stop.
template <typename F>
void WalkFirstRun(const HTMLDocument& d, int available, F f) {
  const HtmlRun& run = d.runs.front();
  const std::u16string& t = run.text;
  const bool singleLine = (d.flags & kHtmlSingleLine) != 0;
  const bool wrapping = (d.flags & (kHtmlSingleLine | kHtmlNoWrap | kHtmlEllipsis)) == 0;
  UnicodePushStyle(run.style);
  const UnicodeRunMetrics m = UnicodeRunMetrics::Current();
  int line = 0, x = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char16_t c = t[i];
    const int index = static_cast<int>(i);
    if (c == u'\n') {
      if (singleLine) continue;
      if (!f(Cell{index, line, x, 0, Cell::kLineFeed})) break;
      ++line;
      x = 0;
      continue;
    }
    int xo, yo, w, h;
    const bool glyph = c != u' ' && m.file->Glyph(c, &xo, &yo, &w, &h) != nullptr;
    const int advance = m.MeasuredAdvance(c);
    if (wrapping) {
      if (glyph && i > 0 && UnicodeCanBreak(t[i - 1], c) && x + d.WordWidth(0, index) >= available) {
        ++line;
        x = 0;
      } else if (!glyph && advance > 0 && x + advance + d.WordWidth(0, index + 1) >= available) {
        if (!f(Cell{index, line, x, advance, Cell::kBreakingSpace})) break;
        ++line;
        x = 0;
        continue;
      }
    }
    if (!f(Cell{index, line, x, advance, Cell::kOrdinary})) break;
    x += advance;
  }
  UnicodePopStyle();
}

}  // namespace

int HTMLDocument::CharIndexAt(int px, int py, const ScreenRect& content, int scroll) const {
  if ((flags & kHtmlReadOnly) || runs.empty()) return -1;
  const int length = static_cast<int>(runs.front().text.size());
  const int64_t yy = static_cast<int64_t>(py) + scroll - content.top - topMargin;
  // Above the first line no line is hit: the walk runs to the end of the text.
  if (yy < 0) return length;
  const int64_t target = yy / kLineHeight;
  const int indent = runs.front().indent;
  const int available = content.right - content.left - leftMargin - rightMargin - indent;
  const int xx = px - content.left - leftMargin - indent;
  int result = length;
  WalkFirstRun(*this, available, [&](const Cell& cell) {
    if (cell.line < target) return true;
    if (cell.line > target) {
      // Right of a line that wrapped before a character: the next line's first character.
      result = cell.index;
      return false;
    }
    // Left of the text: the line's first character.
    if (cell.kind != Cell::kOrdinary || xx < cell.x + cell.width) {
      result = cell.index;
      return false;
    }
    return true;
  });
  return result;
}

bool HTMLDocument::CharPos(int index, int& px, int& py, const ScreenRect& content, int scroll) const {
  if ((flags & kHtmlReadOnly) || runs.empty() || index < 0) return false;
  const int indent = runs.front().indent;
  const int available = content.right - content.left - leftMargin - rightMargin - indent;
  int line = 0, x = 0;
  WalkFirstRun(*this, available, [&](const Cell& cell) {
    if (cell.index >= index) {
      line = cell.line;
      x = cell.x;
      return false;
    }
    if (cell.kind == Cell::kOrdinary) {
      line = cell.line;
      x = cell.x + cell.width;
    } else {
      line = cell.line + 1;
      x = 0;
    }
    return true;
  });
  px = content.left + leftMargin + indent + x;
  py = content.top + topMargin - scroll + line * kLineHeight;
  return true;
}
