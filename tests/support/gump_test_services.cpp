/*
 * Fills the gump service table with simple in-memory answers, so windows can be laid out, drawn
 * and presented without real art, fonts or a screen. Art, the back buffer, the record of presents
 * and the text settings live in one shared TestState, which the Put, Create and Set functions
 * write and the installed lambdas read. InstallGumpTestServices resets the table first, so a
 * test's own replacements have to come after it; it leaves stored art and the back buffer as they
 * were. Text uses a fixed-width box font, and measuring, drawing and caret placing share one
 * wrapping routine, so they agree on where lines break.
 */
#include "tests/support/gump_test_services.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <type_traits>

#include "core/random.h"
#include "core/tick_source.h"
#include "gump/gump_services.h"

namespace gumptest {

namespace {

// Pixels are stored row by row, and the Put functions keep their number equal to width times
// height, which lets readers index without another check.
struct StoredImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint16_t> pixels;
};

struct TestState {
  std::map<int, StoredImage> gumpArt;
  std::map<int, StoredImage> art;
  std::vector<uint16_t> backPixels;
  int32_t backWidth = 0;
  int32_t backHeight = 0;
  // The buffer index of the screen's first pixel, kept from 0 up to, but not including, the buffer
  // size.
  int64_t ringOffset = 0;
  PresentRecord presents;
  gumpsvc::UnicodeTextSettings unicodeText;
};
// Created on first use, so it is ready even for callers that run during static initialisation. It
// lives as long as the program, and its contents carry over from one test to the next until they
// are replaced.
TestState& T() {
  static TestState t;
  return t;
}

// Null for an id that was not stored. The pointer stays good while other ids are added, but not
// after the store is cleared.
const StoredImage* FindGump(int id) {
  auto it = T().gumpArt.find(id);
  return it == T().gumpArt.end() ? nullptr : &it->second;
}

// Clips the image rectangle at (x, y) to the target and clip, and hands each row to the span.
void BlitRows(SpanFunc span, const uint16_t* src, int32_t srcW, int32_t srcH, const ScreenRect& clip, int x, int y,
              const DrawTarget& target) {
  if (!span || !src || !target.Valid() || srcW <= 0 || srcH <= 0) return;
  int32_t left = std::max({x, clip.left, target.bounds.left});
  int32_t top = std::max({y, clip.top, target.bounds.top});
  int32_t right = std::min({x + srcW, clip.right, target.bounds.right});
  int32_t bottom = std::min({y + srcH, clip.bottom, target.bounds.bottom});
  if (right <= left || bottom <= top) return;
  for (int32_t row = top; row < bottom; ++row) {
    // Skips the rows and columns clipped off at the top and left. An image at x = -3 with a clip
    // starting at 0 begins at its column 3.
    const uint16_t* s = src + static_cast<std::size_t>(row - y) * srcW + (left - x);
    span(target.At(left, row), s, right - left);
  }
}

// Printable ASCII and the upper part of Latin-1; control characters and 127 to 159 have no box.
bool BuiltinHasGlyph(unsigned ch) { return (ch >= 32 && ch <= 126) || (ch >= 160 && ch <= 255); }

uint16_t BoxColour(int hue) {
  // A hue that yields 0 falls back to the plain colour, so the text still leaves a mark that a
  // test can find.
  const uint16_t c = gumpsvc::HueColour(hue, 16);
  return c ? c : kBuiltinPlainColour;
}

void BuiltinGlyph(unsigned ch, int x, int baselineY, uint16_t colour, const DrawTarget& t, const ScreenRect& clip) {
  if (ch == ' ' || !BuiltinHasGlyph(ch) || !t.Valid()) return;
  // The baseline lies 7 rows below the top of the cell. The box leaves out the cell's first and
  // last row and its last column, so neighbouring characters and lines stay apart. A space moves
  // the pen in the callers but draws nothing.
  int top = baselineY - 7;
  for (int row = top + 1; row < top + kBuiltinGlyphHeight - 1; ++row) {
    for (int col = x; col < x + kBuiltinGlyphWidth - 1; ++col) {
      if (col < clip.left || col >= clip.right || row < clip.top || row >= clip.bottom) continue;
      if (col < t.bounds.left || col >= t.bounds.right || row < t.bounds.top || row >= t.bounds.bottom) continue;
      *t.At(col, row) = colour;
    }
  }
}

int U16Len(const char16_t* t) {
  int n = 0;
  while (t && t[n]) ++n;
  return n;
}
int Len(const char* t) { return t ? static_cast<int>(std::strlen(t)) : 0; }
int Len(const char16_t* t) { return U16Len(t); }

// One line of wrapped text: characters [start, start + length).
struct LineSpan {
  int start, length;
};

// The box font's wrap, by the bitmap fonts' rule: a line ends at the last space that still fits
// (a space among the first two characters is no break point), else at the last character that
// fits; one space after a line's end is dropped; a first character wider than the width stands
// alone with the rest of the text.
template <typename Ch>
std::vector<LineSpan> WrapSpans(const Ch* text, int wrapWidth) {
  // Take a width of five glyphs and "ab cde": the sixth character overflows, the space at 2 has
  // set brk to 1, so the first line is characters 0 to 1. The space is dropped and "cde" starts
  // the second line at 3.
  std::vector<LineSpan> lines;
  const int n = Len(text);
  int pos = 0;
  for (;;) {
    int sum = 0, brk = -1, i = 0;
    for (; pos + i < n; ++i) {
      sum += kBuiltinGlyphWidth;
      // Noted before the overflow test, so a space that itself passes the width still ends the
      // line: "abcde f" at five glyphs gives "abcde" and "f". brk is the last character before the
      // space, counted from the line's start.
      if (text[pos + i] == Ch(' ') && i > 1) brk = i - 1;
      if (sum > wrapWidth) break;
    }
    // Ends the loop in two cases: the rest fits, or not even one glyph does, where cutting would
    // make no progress. Empty or null text also comes here and gives one line of length 0, so it
    // still has the height of a line.
    if (pos + i >= n || i == 0) {
      lines.push_back({pos, n - pos});
      return lines;
    }
    const int end = brk >= 0 ? brk : i - 1;
    lines.push_back({pos, end + 1});
    pos += end + 1;
    if (pos < n && text[pos] == Ch(' ')) ++pos;
  }
}

// Where character n of the wrapped text begins; a dropped space stands at the end of its line.
template <typename Ch>
void WrapEndXY(int n, const Ch* text, int wrapWidth, int32_t* x, int32_t* y) {
  const std::vector<LineSpan> lines = WrapSpans(text, wrapWidth);
  int32_t px = 0, py = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const LineSpan& l = lines[k];
    const bool last = k + 1 == lines.size();
    // A line's range reaches up to the start of the next, so it takes in the dropped space. In "ab
    // cde" wrapped at five glyphs, character 2 stands at the end of the first line and character 3
    // at the start of the second.
    const int next = last ? l.start + l.length : lines[k + 1].start;
    if (n < next || last) {
      // The clamp puts a dropped space at its line's end, a negative n at the start, and an n past
      // the text at the end of the last line.
      px = std::clamp(n - l.start, 0, l.length) * kBuiltinGlyphWidth;
      py = static_cast<int32_t>(k) * kBuiltinLineHeight;
      break;
    }
  }
  if (x) *x = px;
  if (y) *y = py;
}

template <typename Ch>
int FitInBox(const Ch* text, int wrapWidth, int boxWidth, int boxHeight) {
  // Tries the longest prefix first and returns the first count whose end position lies in the box.
  // The wrap is that of the whole text, not of the prefix, and py is the top of the line, compared
  // inclusively.
  for (int n = Len(text); n > 0; --n) {
    int32_t px = 0, py = 0;
    WrapEndXY(n, text, wrapWidth, &px, &py);
    if (px <= boxWidth && py <= boxHeight) return n;
  }
  return 0;
}

template <typename Ch>
unsigned BoxChar(Ch c) {
  // Plain char may be signed, so it is made unsigned first; otherwise 0xE9 would become a huge
  // number and turn into 'X'. Characters above 255 draw as 'X' so that they still show a box.
  const unsigned u = static_cast<std::make_unsigned_t<Ch>>(c);
  return u > 255 ? 'X' : u;
}

template <typename Ch>
int DrawWrapped(const Ch* text, int wrapWidth, int x, int y, uint16_t colour, const DrawTarget& t,
                const ScreenRect& clip) {
  // Here y is the top of the first line, and adding 7 gives the baseline that BuiltinGlyph
  // expects. The return value is the height used, at least one line even for empty text.
  const std::vector<LineSpan> lines = WrapSpans(text, wrapWidth);
  for (std::size_t k = 0; k < lines.size(); ++k)
    for (int i = 0; i < lines[k].length; ++i)
      BuiltinGlyph(BoxChar(text[lines[k].start + i]), x + i * kBuiltinGlyphWidth,
                   y + static_cast<int>(k) * kBuiltinLineHeight + 7, colour, t, clip);
  return static_cast<int>(lines.size()) * kBuiltinLineHeight;
}

// One line cut, when it passes clip.right, to what fits before three dots.
template <typename Ch>
void DrawEllipsis(int x, int baselineY, uint16_t colour, const Ch* text, const DrawTarget& t, const ScreenRect& clip) {
  int n = Len(text);
  int sum = n * kBuiltinGlyphWidth;
  const bool cut = x + sum > clip.right;
  // Room for the dots is kept while characters are taken off. With space for five glyphs, a text
  // of eight is cut to two characters and three dots. When not even the dots fit, no characters
  // remain and the clip cuts the dots.
  while (cut && n > 0 && x + 3 * kBuiltinGlyphWidth + sum > clip.right) {
    --n;
    sum -= kBuiltinGlyphWidth;
  }
  for (int i = 0; i < n; ++i, x += kBuiltinGlyphWidth) BuiltinGlyph(BoxChar(text[i]), x, baselineY, colour, t, clip);
  for (int i = 0; cut && i < 3; ++i, x += kBuiltinGlyphWidth) BuiltinGlyph('.', x, baselineY, colour, t, clip);
}

void InstallArt(gumpsvc::Services& s) {
  // An unknown id measures 0 by 0 instead of failing, so a window whose art a test did not store
  // has empty pieces.
  s.gumpSize = [](int id, int32_t& w, int32_t& h) {
    const StoredImage* img = FindGump(id);
    w = img ? img->width : 0;
    h = img ? img->height : 0;
  };
  s.gumpPixel = [](int id, int x, int y) -> uint16_t {
    const StoredImage* img = FindGump(id);
    if (!img || x < 0 || y < 0 || x >= img->width || y >= img->height) return 0;
    return img->pixels[static_cast<std::size_t>(y) * img->width + x];
  };
  s.drawGump = [](SpanFunc span, int id, const ScreenRect& clip, int x, int y, const DrawTarget& target) {
    const StoredImage* img = FindGump(id);
    if (img) BlitRows(span, img->pixels.data(), img->width, img->height, clip, x, y, target);
  };
  s.getArt = [](int artId, gumpsvc::ArtImage& out) {
    auto it = T().art.find(artId);
    // On a missing id the output is left untouched, so callers have to look at the result. On
    // success the pixels are copied, and later changes to the store do not reach them.
    if (it == T().art.end()) return false;
    out.width = it->second.width;
    out.height = it->second.height;
    out.pixels = it->second.pixels;
    return true;
  };
}

void InstallBackBuffer(gumpsvc::Services& s) {
  s.backBuffer = []() {
    gumpsvc::BackBufferView v;
    // Until a buffer with some area has been created, callers get the default view. The pointer in
    // a filled view is good until the next CreateDefaultBackBuffer.
    if (T().backPixels.empty()) return v;
    v.pixels = T().backPixels.data();
    v.width = T().backWidth;
    v.height = T().backHeight;
    v.ringOffset = T().ringOffset;
    return v;
  };
  // No writes are tracked: any area counts as written, no list of rectangles is offered, and the
  // present says it cannot keep what is shown. Code that asks is thus steered to its full path.
  s.wroteBackBuffer = [](const ScreenRect&) {};
  s.startWriteJournal = [] { return 0u; };
  s.writtenSince = [](uint32_t, const ScreenRect&) { return true; };
  s.writtenRectsSince = [](uint32_t, std::vector<ScreenRect>&) { return false; };
  s.presentCanKeepShown = [] { return false; };
  s.keepShownRects = [](const std::vector<ScreenRect>&) {};
  s.putBackUnder = [](const ScreenRect&) {};
  s.shownMatchesBuffer = [](const ScreenRect&) { return true; };
  // Records the rectangle asked for but copies the whole buffer, unrolled into screen order. In a
  // 4 by 2 buffer with offset 3, screen pixel 0 comes from index 3 and pixel 5 from (3 + 5) % 8 =
  // 0. An empty buffer skips the loop, so nothing is divided by zero.
  s.present = [](const ScreenRect& rect) {
    PresentRecord& p = T().presents;
    ++p.count;
    p.lastRect = rect;
    const int64_t size = static_cast<int64_t>(T().backWidth) * T().backHeight;
    p.screen.assign(static_cast<std::size_t>(size), 0);
    for (int64_t i = 0; i < size; ++i) {
      int64_t b = (T().ringOffset + i) % size;
      p.screen[static_cast<std::size_t>(i)] = T().backPixels[static_cast<std::size_t>(b)];
    }
  };
}

void InstallBoxFont(gumpsvc::Services& s) {
  // The font number is ignored, so every font measures alike. Any of the outputs may be null, and
  // the width is also the return value.
  s.calcInfo = [](int, const char* text, int32_t* w, int32_t* h, int32_t* baseline) {
    int n = text ? static_cast<int>(std::strlen(text)) : 0;
    if (w) *w = n * kBuiltinGlyphWidth;
    if (h) *h = kBuiltinGlyphHeight;
    if (baseline) *baseline = 7;
    return n * kBuiltinGlyphWidth;
  };
  s.calcInfoWrap = [](int, const char* text, int wrapWidth, int32_t* w, int32_t* h) {
    const std::vector<LineSpan> lines = WrapSpans(text, wrapWidth);
    int widest = 0;
    for (const LineSpan& l : lines) widest = std::max(widest, l.length);
    if (w) *w = widest * kBuiltinGlyphWidth;
    if (h) *h = static_cast<int32_t>(lines.size()) * kBuiltinLineHeight;
    return widest * kBuiltinGlyphWidth;
  };
  // Here y is the baseline, while the wrapped and the wide versions take the top of the text and
  // add 7 themselves. Mixing the two shifts text by seven rows.
  s.drawString = [](int x, int y, int, int hue, const char* text, const DrawTarget& t, const ScreenRect& clip) {
    const uint16_t colour = BoxColour(hue);
    for (const char* p = text ? text : ""; *p; ++p, x += kBuiltinGlyphWidth)
      BuiltinGlyph(static_cast<unsigned char>(*p), x, y, colour, t, clip);
  };
  s.drawStringWrap = [](int x, int y, int, int hue, const char* text, int wrapWidth, const DrawTarget& t,
                        const ScreenRect& clip) { return DrawWrapped(text, wrapWidth, x, y, BoxColour(hue), t, clip); };
  s.wrapEndXY = [](int, int n, const char* text, int width, int32_t* x, int32_t* y) { WrapEndXY(n, text, width, x, y); };
  s.fitInBox = [](int, const char* text, int width, int boxWidth, int boxHeight) {
    return FitInBox(text, width, boxWidth, boxHeight);
  };
  s.drawStringEllips = [](int x, int y, int, int hue, const char* text, const DrawTarget& t, const ScreenRect& clip) {
    DrawEllipsis(x, y, BoxColour(hue), text, t, clip);
  };
  s.drawWideStringEllips = [](int x, int y, int, int hue, const char16_t* text, const DrawTarget& t,
                              const ScreenRect& clip) { DrawEllipsis(x, y, BoxColour(hue), text, t, clip); };
  s.hasGlyph = [](int, unsigned ch) { return BuiltinHasGlyph(ch); };
  s.fontLoaded = [](int) { return true; };
  s.stringWidthN = [](int, int n, const char* text) {
    int len = text ? static_cast<int>(std::strlen(text)) : 0;
    return std::clamp(n, 0, len) * kBuiltinGlyphWidth;
  };
  s.countFit = [](int, const char* text, int width) {
    int len = text ? static_cast<int>(std::strlen(text)) : 0;
    return std::clamp(width / kBuiltinGlyphWidth, 0, len);
  };
  s.unicodeWidth = [](const char16_t* t) { return U16Len(t) * kBuiltinGlyphWidth; };
  s.unicodeWidthN = [](int n, const char16_t* t) { return std::clamp(n, 0, U16Len(t)) * kBuiltinGlyphWidth; };
  // Stops at the first space or the end, so text that begins with a space has a word width of 0.
  s.unicodeWordWidth = [](const char16_t* t) {
    int n = 0;
    while (t && t[n] && t[n] != u' ') ++n;
    return n * kBuiltinGlyphWidth;
  };
  s.unicodeDraw = [](const char16_t* text, int x, int y, uint16_t colour, const DrawTarget& t, const ScreenRect& clip) {
    for (const char16_t* p = text; p && *p; ++p, x += kBuiltinGlyphWidth)
      BuiltinGlyph(*p > 255 ? 'X' : *p, x, y + 7, colour, t, clip);
  };
  s.unicodeDrawWrap = [](const char16_t* text, int wrapWidth, int x, int y, uint16_t colour, const DrawTarget& t,
                         const ScreenRect& clip) { return DrawWrapped(text, wrapWidth, x, y, colour, t, clip); };
  s.unicodeWrapHeight = [](const char16_t* text, int wrapWidth) {
    return static_cast<int>(WrapSpans(text, wrapWidth).size()) * kBuiltinLineHeight;
  };
  s.unicodeCalcInfoWrap = [](const char16_t* text, int wrapWidth, int32_t* w, int32_t* h) {
    const std::vector<LineSpan> lines = WrapSpans(text, wrapWidth);
    int widest = 0;
    for (const LineSpan& l : lines) widest = std::max(widest, l.length);
    if (w) *w = widest * kBuiltinGlyphWidth;
    if (h) *h = static_cast<int32_t>(lines.size()) * kBuiltinLineHeight;
  };
  s.unicodeWrapEndXY = [](int n, const char16_t* text, int width, int32_t* x, int32_t* y) {
    WrapEndXY(n, text, width, x, y);
  };
  s.unicodeFitInBox = [](const char16_t* text, int width, int boxWidth, int boxHeight) {
    return FitInBox(text, width, boxWidth, boxHeight);
  };
  s.unicodeFindWrap = [](const char16_t* text, int width) {
    const std::vector<LineSpan> lines = WrapSpans(text, width);
    // The index of the last character on the first line, or -2 when the text does not wrap. "ab
    // cde" at five glyphs gives 0 + 2 - 1 = 1.
    return lines.size() < 2 ? -2 : lines[0].start + lines[0].length - 1;
  };
  // The settings are kept for callers to save and restore; the box font's own measuring and
  // drawing do not look at them.
  s.unicodeTextSettings = [] { return T().unicodeText; };
  s.setUnicodeTextSettings = [](const gumpsvc::UnicodeTextSettings& settings) { T().unicodeText = settings; };
  s.unicodeHasGlyph = [](char16_t ch) { return ch == 32 || (ch > 32 && ch != 0x7F); };
}

// The rest of the program answers quietly; the harness and single tests replace what they watch.
void InstallQuietProgram(gumpsvc::Services& s) {
  // The clock and the random numbers come from the program's own core sources; the other entries
  // do nothing or return a fixed, empty answer.
  s.tickCount = &TickSource;
  s.doubleClickTime = [] { return 500u; };
  s.keyDown = [](int) { return false; };
  s.systemMessage = [](int, int, const std::string&) {};
  s.invalidateScreen = [] {};
  s.redrawSpeechLine = [] {};
  s.logoutToLoginScreen = [] {};
  s.sendPacket = [](const std::vector<uint8_t>&) {};
  s.randomInt = &RandomInt;
  s.objectIsMobileOrCorpse = [](CObj*) { return false; };
  s.objectIsContainer = [](CObj*) { return false; };
  s.objectIsMobile = [](CObj*) { return false; };
  s.serverObjectAt = [](int, int) { return 0u; };
  s.sendObjectHelpRequest = [](uint32_t) {};
  s.targetingActive = [] { return false; };
  s.beginPickPlayer = [] {};
  s.endTargeting = [] {};
  s.sectionCount = [](const char*) { return 0; };
  s.sectionString = [](const char*, int) -> const char16_t* { return nullptr; };
  s.updateAnimations = [] {};
  s.expireBarks = [](uint32_t) {};
  s.repositionBarks = [] {};
  s.shiftMissile = [](CGump*, int, int) {};
  s.closePopupMenuOutside = [](int, int) {};
}

}  // namespace

void InstallGumpTestServices() {
  gumpsvc::Services& s = gumpsvc::Get();
  // Clears replacements left by an earlier test before the four groups are put in, so the order of
  // tests does not matter to the table.
  s.ResetForTests();
  T().unicodeText = gumpsvc::UnicodeTextSettings{};
  InstallArt(s);
  InstallBackBuffer(s);
  InstallBoxFont(s);
  InstallQuietProgram(s);
}

void PutGumpArt(int id, int width, int height, std::vector<uint16_t> pixels) {
  // Missing pixels are filled with 0 and surplus ones cut off, and a negative size counts as 0.
  // Storing an id again replaces its picture.
  pixels.resize(static_cast<std::size_t>(std::max(0, width) * std::max(0, height)));
  T().gumpArt[id] = StoredImage{width, height, std::move(pixels)};
}
void PutArt(int artId, int width, int height, std::vector<uint16_t> pixels) {
  pixels.resize(static_cast<std::size_t>(std::max(0, width) * std::max(0, height)));
  T().art[artId] = StoredImage{width, height, std::move(pixels)};
}
void ClearArtStore() {
  T().gumpArt.clear();
  T().art.clear();
}

// Starts a zeroed buffer and also clears the ring offset and the present record, so an offset has
// to be set after this call, not before.
void CreateDefaultBackBuffer(int width, int height) {
  T().backWidth = std::max(0, width);
  T().backHeight = std::max(0, height);
  T().backPixels.assign(static_cast<std::size_t>(T().backWidth) * T().backHeight, 0);
  T().ringOffset = 0;
  T().presents = PresentRecord{};
}
void SetDefaultRingOffset(int64_t offset) {
  int64_t size = static_cast<int64_t>(T().backWidth) * T().backHeight;
  // The double remainder brings negative offsets into range as well: with 8 pixels, -3 becomes (-3
  // + 8) % 8 = 5. Without a buffer the offset is 0.
  T().ringOffset = size > 0 ? ((offset % size) + size) % size : 0;
}
// A reference to the live record, so a later present changes what the caller sees; copy it to
// compare two presents.
const PresentRecord& DefaultPresents() { return T().presents; }
gumpsvc::UnicodeTextSettings& UnicodeTextState() { return T().unicodeText; }

}  // namespace gumptest
