/*
 * Measures 16-bit text and breaks it into lines for a given width in the current font. FindWrap
 * finds where one line ends, UnicodeWrapLines repeats it over the rest of the text, and wrapped
 * size, caret position and box fitting are worked out from those lines. Wrapping adds the style's
 * extra even for a character without a glyph, while line widths leave such characters out, so the
 * two sums can differ.
 */
#include "render/unicode_layout.h"

#include "core/ks_report.h"
#include "core/unicode_text.h"
#include "render/unicode_font.h"

namespace {

int Length(const char16_t* s) { return s ? UnicodeStrLen(s) : 0; }

bool IsLineBreak(char16_t c) { return c == u'\n' || c == u'\r'; }

// UnicodeCanBreak allows breaks only next to CJK characters (all from U+3000 up).
bool CanBreak(char16_t previous, char16_t next) {
  return (previous >= 0x3000 || next >= 0x3000) && UnicodeCanBreak(previous, next);
}

// UnicodeFindWrap over s[0..length).
int FindWrap(const UnicodeRunMetrics& m, const char16_t* s, int length, int width) {
  // -2 means no break seen yet. It is distinct from -1, the answer for a line break at index 0,
  // which makes an empty line.
  int brk = -2, sum = 0;
  for (int j = 0; j < length; ++j) {
    // The break is noted before the advance is added, so a space that itself overflows still ends
    // the line at j - 1.
    if (j > 1 && (s[j] == u' ' || CanBreak(s[j - 1], s[j]))) brk = j - 1;
    if (IsLineBreak(s[j])) return j - 1;
    sum += m.Advance(s[j]);
    if (sum > width) {
      if (brk != -2) return brk;
      // Without a break the line is cut before the overflowing character. If the first character
      // alone is too wide, -2 makes UnicodeWrapLines take the rest as one line instead of looping
      // without progress.
      return j > 0 ? j - 1 : -2;
    }
  }
  return -2;
}

}  // namespace

int UnicodeCharWidth(char16_t c) { return UnicodeRunMetrics::Current().Advance(c); }

int UnicodeStringWidth(const char16_t* s) { return UnicodeStringWidthN(Length(s), s); }

int UnicodeStringWidthN(int n, const char16_t* s) {
  const UnicodeRunMetrics m = UnicodeRunMetrics::Current();
  int sum = 0;
  for (int i = 0; s && i < n && s[i]; ++i) sum += m.Advance(s[i]);
  return sum;
}

int UnicodeWordWidth(const char16_t* s) {
  const UnicodeRunMetrics m = UnicodeRunMetrics::Current();
  int sum = 0;
  for (int i = 0; s && s[i] && s[i] != u' '; ++i) {
    sum += m.Advance(s[i]);
    if (s[i + 1] && CanBreak(s[i], s[i + 1])) break;
  }
  return sum;
}

int UnicodeLineWidth(const char16_t* s, int length) {
  const UnicodeRunMetrics m = UnicodeRunMetrics::Current();
  int sum = 0;
  for (int i = 0; i < length; ++i) sum += m.MeasuredAdvance(s[i]);
  return sum;
}

void UnicodeCalcInfo(const char16_t* s, int32_t* width, int32_t* height, int32_t* third) {
  if (height) *height = kUnicodeLineHeight;
  if (third) *third = 0;
  if (!s) {
    KSReport::error("UnicodeCalcInfo: text == 0. code may have crashed. setting width to 0.\n");
    if (width) *width = 0;
    return;
  }
  if (width) *width = UnicodeLineWidth(s, Length(s));
}

int UnicodeFindWrap(const char16_t* s, int width) {
  return FindWrap(UnicodeRunMetrics::Current(), s, Length(s), width);
}

std::vector<UnicodeLine> UnicodeWrapLines(const char16_t* s, int length, int width) {
  std::vector<UnicodeLine> lines;
  const UnicodeRunMetrics m = UnicodeRunMetrics::Current();
  int pos = 0;
  for (;;) {
    int k = FindWrap(m, s + pos, length - pos, width);
    if (k == -2) break;
    lines.push_back({pos, k + 1});
    int next = pos + k + 1;
    // With 8 pixels per character and width 30, "ab cd" overflows at c (32), giving lines {0, 2}
    // and {3, 2} without the space. Only one character is dropped, so "\r\n" adds an empty line.
    if (next < length && (s[next] == u' ' || IsLineBreak(s[next]))) ++next;
    pos = next;
  }
  // Empty or null text thus still has one line, and a trailing line feed leaves an empty last one.
  lines.push_back({pos, length - pos});
  return lines;
}

void UnicodeCalcInfoWrap(const char16_t* s, int width, int32_t* largestWidth, int32_t* height, int32_t* third) {
  const int length = Length(s);
  std::vector<UnicodeLine> lines = UnicodeWrapLines(s, length, width);
  int largest = 0;
  for (const UnicodeLine& l : lines) {
    int w = UnicodeLineWidth(s + l.start, l.length);
    if (w > largest) largest = w;
  }
  if (largestWidth) *largestWidth = largest;
  if (height) *height = kUnicodeLineHeight * static_cast<int32_t>(lines.size());
  if (third) *third = 0;
}

int UnicodeCountFit(const char16_t* s, int width) {
  const UnicodeRunMetrics m = UnicodeRunMetrics::Current();
  int sum = 0, count = 0;
  for (; s && s[count]; ++count) {
    sum += m.Advance(s[count]);
    // Reaching the width already stops the count: three advances of 8 against width 24 give 2.
    if (sum >= width) break;
  }
  return count;
}

namespace {

// Position of every character index 0..length of the wrapped text. A break character dropped at
// the end of a line belongs to no line; it stands at the end of the line before it, so that a
// caret there stays on that line and a point left on a line never falls on it.
struct Position {
  int32_t x = 0, y = 0;
};

std::vector<Position> WrapPositions(const char16_t* s, int width) {
  const int length = Length(s);
  std::vector<Position> at(static_cast<std::size_t>(length) + 1);
  std::vector<UnicodeLine> lines = UnicodeWrapLines(s, length, width);
  const UnicodeRunMetrics m = UnicodeRunMetrics::Current();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const UnicodeLine& l = lines[i];
    const int32_t y = kUnicodeLineHeight * static_cast<int32_t>(i);
    int32_t x = 0;
    for (int j = 0; j < l.length; ++j) {
      at[static_cast<std::size_t>(l.start + j)] = {x, y};
      x += m.Advance(s[l.start + j]);
    }
    const Position end{UnicodeLineWidth(s + l.start, l.length), y};
    // The last line's range includes index length, so the end of the text has a position too. In
    // "ab cd" wrapped as above, index 2 gets (16, 0) and index 5 gets (16, 18).
    const int next = i + 1 == lines.size() ? length + 1 : lines[i + 1].start;
    for (int n = l.start + l.length; n < next; ++n) at[static_cast<std::size_t>(n)] = end;
  }
  return at;
}

}  // namespace

void UnicodeGetWrapEndXY(int n, const char16_t* s, int width, int32_t* x, int32_t* y) {
  std::vector<Position> at = WrapPositions(s, width);
  // A negative n gives (0, 0); one past the end gives the end of the text.
  Position p = n < 0 ? Position() : at[static_cast<std::size_t>(n < static_cast<int>(at.size()) ? n : at.size() - 1)];
  if (x) *x = p.x;
  if (y) *y = p.y;
}

int UnicodeFitInBox(const char16_t* s, int width, int boxWidth, int boxHeight) {
  std::vector<Position> at = WrapPositions(s, width);
  // Scanned from the end because x restarts on each line, so a later index can fit where an
  // earlier one does not.
  for (int n = static_cast<int>(at.size()) - 1; n > 0; --n)
    if (at[static_cast<std::size_t>(n)].x <= boxWidth && at[static_cast<std::size_t>(n)].y <= boxHeight) return n;
  return 0;
}
