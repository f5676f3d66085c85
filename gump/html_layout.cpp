// Laying out and painting a document: lines of 18 pixels, word wrapping at spaces and at the
// places where a break is allowed, line feeds, alignment and indents after a line break, shrinking
// runs to fit, ellipsis, links with their hit rectangles, the selection and the caret.
#include <algorithm>

#include "core/unicode_text.h"
#include "gump/html_document.h"
#include "gump/html_run_walker.h"
#include "gump/page_history.h"
#include "render/pixel_format.h"
#include "render/unicode_draw.h"
#include "render/unicode_font.h"

namespace {

constexpr int kLine = HTMLDocument::kLineHeight;

bool BreaksAfter(char16_t c, char16_t next) { return UnicodeCanBreak(c, next); }

}  // namespace

// The word may run on into later runs, each measured in its own style. At a space, a line feed or
// the end of the text the result is 0, so a wrap test there weighs only what comes before.
int HTMLDocument::WordWidth(int run, int position) const {
  int width = 0;
  for (HtmlRunWalker w(runs, run, position); !w.Done(); w.Step()) {
    const char16_t c = w.Char();
    if (c == u' ' || c == u'\n') break;
    width += w.Advance();
    // The character a break may follow is still counted, because it stays on the line with the
    // word it ends.
    if (BreaksAfter(c, w.Next())) break;
  }
  return width;
}

// Measures three characters because Render puts three dots in their place; before a line feed or
// the end of the text there may be fewer.
int HTMLDocument::NextCharsWidth(int run, int position) const {
  int width = 0, n = 0;
  for (HtmlRunWalker w(runs, run, position); !w.Done() && n < 3; w.Step(), ++n) {
    if (w.Char() == u'\n') break;
    width += w.Advance();
  }
  return width;
}

// Left-aligned text needs only the indent; a centred or right-aligned line is first measured up to
// the place where it will end. Indent and alignment come from the run the walker settles in, which
// is a later one when position is past the end of run.
int HTMLDocument::LineStartX(int run, int position, int width) const {
  HtmlRunWalker w(runs, run, position);
  if (w.Done()) return 0;
  const HtmlRun& at = runs[static_cast<std::size_t>(w.Run())];
  const int indent = at.indent;
  const bool centred = (at.style & kStyleCentred) != 0, right = (at.style & kStyleRight) != 0;
  if (!centred && !right) return indent;
  int64_t line = 0;
  for (; !w.Done(); w.Step()) {
    const char16_t c = w.Char();
    if (c == u'\n') break;
    const int advance = w.Advance();
    // A space ends the line when the word after it would reach the width, as in Render, and that
    // space is left out of the measure.
    if ((c == u' ' || BreaksAfter(c, w.Next())) &&
        WordWidth(w.Run(), w.Position() + 1) + advance + indent + line >= width)
      break;
    line += advance;
  }
  // With width 200, indent 10 and a line of 89, 100 pixels are free: a centred line starts at 60,
  // a right-aligned one at 110 and ends one pixel short of the edge. A line too wide for its room
  // starts at the indent.
  int64_t free = width - indent - line - 1;
  if (centred) free /= 2;
  return free < 0 ? indent : static_cast<int>(indent + free);
}

// Adds up the run as a single line in a trial style, passing over line feeds, and gives up early
// at the first break place whose next word would reach the width.
bool HTMLDocument::RunFits(int run, uint32_t style, int width) const {
  if (run < 0 || run >= static_cast<int>(runs.size())) return true;
  const HtmlRun& r = runs[static_cast<std::size_t>(run)];
  const int64_t indent = std::max(r.indent, 0);
  UnicodePushStyle(style);
  const UnicodeRunMetrics m = UnicodeRunMetrics::Current();
  int64_t sum = 0;
  bool fits = true;
  for (std::size_t i = 0; i < r.text.size(); ++i) {
    const char16_t c = r.text[i];
    if (c == u'\n') continue;
    const int advance = m.MeasuredAdvance(c);
    const char16_t next = i + 1 < r.text.size() ? r.text[i + 1] : 0;
    if ((c == u' ' || BreaksAfter(c, next)) &&
        indent + sum + advance + WordWidth(run, static_cast<int>(i) + 1) >= width) {
      // Leaves the loop rather than the method, so that the pushed style is popped below.
      fits = false;
      break;
    }
    sum += advance;
  }
  UnicodePopStyle();
  // Catches text without a break place, such as one long word, which the loop never rejects.
  return fits && indent + sum < width;
}

namespace {

// The pixels one render paints into, with the inversions of the selection and the caret.
struct Canvas {
  uint16_t* pixels;
  int width;
  // Must lie within the bitmap, since rows and columns are cut to it and to nothing else before
  // pixels is indexed.
  ScreenRect clip;
  uint16_t mask;

  // A selected cell: 0 becomes 1, any other pixel its complement within the mask.
  void InvertCell(int x, int y, int w) const {
    for (int row = std::max(y, clip.top), end = std::min(y + kLine, clip.bottom); row < end; ++row)
      for (int col = std::max(x, clip.left), stop = std::min(x + w, clip.right); col < stop; ++col) {
        uint16_t& p = pixels[static_cast<std::size_t>(row) * width + col];
        p = p == 0 ? 1 : static_cast<uint16_t>(~p & mask);
      }
  }
  // The caret: a column of one pixel.
  void Caret(int x, int y) const {
    if (x < clip.left || x >= clip.right) return;
    for (int row = std::max(y, clip.top), end = std::min(y + kLine, clip.bottom); row < end; ++row) {
      uint16_t& p = pixels[static_cast<std::size_t>(row) * width + x];
      // Inverting the same column twice would bring the old pixels back and hide the caret, so
      // Render draws it once.
      p = static_cast<uint16_t>(mask & ~p);
    }
  }
};

}  // namespace

// Lays out and paints in one pass, and rebuilds the link rectangles and anchors that LinkAt reads.
// The caret and the selection are character indexes counted through all runs, line feeds included.
// The result is the height of the whole text with its margins, clipped or not, or 0 when nothing
// could be laid out.
int HTMLDocument::Render(uint16_t* pixels, int W, int H, const ScreenRect* clipIn, int scroll, int caret,
                         int selectionEnd, bool fill) {
  if (!pixels || W <= 0 || H <= 0) return 0;
  // Cleared before the later early return, so a document without runs or fonts keeps no rectangles
  // from the render before.
  for (HtmlLink& l : links) {
    l.rects.clear();
    l.anchorY = -1;
  }
  ScreenRect clip{0, 0, W, H};
  if (clipIn) {
    clip.left = std::clamp(clipIn->left, 0, W);
    clip.right = std::clamp(clipIn->right, 0, W);
    clip.top = std::clamp(clipIn->top, 0, H);
    clip.bottom = std::clamp(clipIn->bottom, 0, H);
  }
  if (fill)
    for (int row = clip.top; row < clip.bottom; ++row)
      std::fill_n(pixels + static_cast<std::size_t>(row) * W + clip.left, std::max(clip.right - clip.left, 0),
                  static_cast<uint16_t>(backgroundColour));
  if (!UnicodeFontsLoaded()) LoadUnicodeFont();
  if (!UnicodeFontsLoaded() || runs.empty()) return 0;

  const Canvas canvas{pixels, W, clip, static_cast<uint16_t>(Use565() ? 0xFFFF : 0x7FFF)};
  const int R = clip.right - rightMargin, L = clip.left + leftMargin;
  const int lineWidth = R - L;
  const int y0 = clip.top + topMargin - scroll;
  int x = L, y = y0;
  int k = 0;
  const int selLo = std::min(caret, selectionEnd), selHi = std::max(caret, selectionEnd);
  bool caretDrawn = false;
  const bool singleLine = (flags & kHtmlSingleLine) != 0;
  const bool ellipsis = (flags & kHtmlEllipsis) != 0;
  // WalkFirstRun tests the same three flags; a change to one alone would make clicks land on other
  // characters than those drawn.
  const bool wrapping = (flags & (kHtmlSingleLine | kHtmlNoWrap | kHtmlEllipsis)) == 0;
  const std::size_t runCount = (flags & kHtmlFirstRunOnly) ? 1 : runs.size();
  bool pushed = false;

  // The links' visited colour is decided once per render.
  std::vector<uint8_t> visited(links.size());
  for (std::size_t i = 0; i < links.size(); ++i)
    visited[i] = links[i].visited || PageHistory::Instance().Contains(links[i].address);

  for (std::size_t r = 0; r < runCount; ++r) {
    const HtmlRun& run = runs[r];
    HtmlLink* link = run.link >= 0 && run.link < static_cast<int>(links.size()) ? &links[static_cast<std::size_t>(run.link)] : nullptr;
    uint16_t colour;
    if (run.style & 0x10000) {
      colour = static_cast<uint16_t>(link && visited[static_cast<std::size_t>(run.link)] ? visitedColour : linkColour);
    } else {
      colour = static_cast<uint16_t>(run.colour == -1 ? textColour : run.colour);
    }
    uint32_t style = run.style;
    if (pushed) UnicodePopStyle();
    UnicodePushStyle(style);
    pushed = true;
    // Bit 0x4 is dropped first, and 0x2 is set only if that is not enough; a style without 0x4
    // gets 0x2 at once. The fit is not tested again after that.
    if ((flags & kHtmlShrinkToFit) && !RunFits(static_cast<int>(r), style, lineWidth)) {
      if (style & 0x4) {
        style &= ~0x4u;
        if (!RunFits(static_cast<int>(r), style, lineWidth)) style |= 0x2;
      } else {
        style |= 0x2;
      }
      UnicodePopStyle();
      UnicodePushStyle(style);
    }
    const UnicodeCharPainter painter(pixels, W, clip);

    // y already has scroll taken off, so adding it back gives a place that does not change as the
    // document scrolls. The first run of a link sets it.
    if (link && link->anchorY == -1) link->anchorY = scroll + y;
    int segX = x, segY = y;
    // Must run before x or y moves to another line, because segX and segY still describe the old
    // one. Segments beyond kMaxRects are dropped and cannot be clicked.
    auto closeSegment = [&](int endX) {
      if (!link || endX <= segX) return;
      if (link->rects.size() < static_cast<std::size_t>(HtmlLink::kMaxRects))
        link->rects.push_back({segX, segY, endX, segY + kLine});
    };
    auto newLine = [&](int from) {
      y += kLine;
      x = L + LineStartX(static_cast<int>(r), from, lineWidth);
      segX = x;
      segY = y;
    };
    int dots = 0;
    bool cutting = false;
    const std::u16string& text = run.text;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char16_t c = text[i];
      // Counted before any skip, so characters that are not drawn still keep the caret and
      // selection indexes in step.
      ++k;
      const int index = k - 1;
      const bool selected = selLo <= index && index < selHi;
      const bool caretHere = index == caret && !caretDrawn;
      const int pos = static_cast<int>(i);
      if (c == u'\n') {
        if (singleLine) continue;
        closeSegment(x);
        // A line feed has no width, so a cell of 8 pixels shows that it is selected.
        if (selected) {
          canvas.InvertCell(x, y, 8);
        } else if (caretHere) {
          canvas.Caret(x, y);
          caretDrawn = true;
        }
        // A line feed that opens the document does not move the text down.
        if (k != 1) y += kLine;
        x = L + LineStartX(static_cast<int>(r), pos + 1, lineWidth);
        segX = x;
        segY = y;
        dots = 0;
        cutting = false;
        continue;
      }
      if (cutting) continue;
      if (ellipsis) {
        // With R at 100 and x at 80, three characters of 7 pixels would reach 101, so dots take
        // their places.
        if (dots == 0 && x + NextCharsWidth(static_cast<int>(r), pos) >= R) dots = 3;
      } else if (wrapping) {
        const int advance = painter.Advance(c);
        const bool glyph = painter.HasGlyph(c);
        // Here the character itself moves down and is drawn on the new line; in the other case a
        // space is used up at the end of the old one. With R at 200, x at 150, a space of 4 and a
        // word of 46 reach 200 and wrap.
        if (glyph && i > 0 && BreaksAfter(text[i - 1], c) && x + WordWidth(static_cast<int>(r), pos) >= R) {
          closeSegment(x);
          newLine(pos);
        } else if (!glyph && advance > 0 && x + advance + WordWidth(static_cast<int>(r), pos + 1) >= R) {
          // The space ends the line; it takes no room on the next.
          if (selected) {
            canvas.InvertCell(x, y, advance);
          } else if (caretHere) {
            canvas.Caret(x, y);
            caretDrawn = true;
          }
          closeSegment(x);
          newLine(pos + 1);
          continue;
        }
      }
      int advance;
      if (dots > 0) {
        advance = painter.Draw(u'.', x, y, colour);
        // Once the third dot is drawn, the rest of the run is skipped up to the next line feed.
        if (--dots == 0) cutting = true;
      } else {
        advance = painter.Draw(c, x, y, colour);
      }
      if (selected) {
        canvas.InvertCell(x, y, advance);
      } else if (caretHere) {
        canvas.Caret(x, y);
        caretDrawn = true;
      }
      x += advance;
    }
    closeSegment(std::min(x, clip.right));
    // A caret behind the last character matches no index in the loop. At a border between runs it
    // is drawn here, at the end of the earlier run.
    if (!caretDrawn && (k == caret || (k == 0 && caret == 0))) {
      canvas.Caret(x, y);
      caretDrawn = true;
    }
  }
  if (pushed) UnicodePopStyle();
  // Scroll cancels out in y - y0. Three lines with margins of 4 give 8 + 36 + 18 = 62.
  return topMargin + bottomMargin + (y - y0) + kLine;
}
