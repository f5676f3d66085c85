/*
 * Loads the bitmap fonts and draws, measures and wraps text with them. Startup reads the file,
 * parses it and installs the result in a shared slot table, which the drawing and measuring
 * functions then read through Font. Wrapped drawing, wrapped measuring and the position lookups
 * all run through ForEachLine, so they break a text alike for the same font, width and indent. The
 * lines it hands out point into a working copy on the caller's stack and must not be kept.
 */
#include "render/font_manager.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "core/ks_report.h"
#include "core/file_manager.h"
#include "platform/message_box.h"
#include "world/verdata_reader.h"

namespace {

constexpr const char* kFontFile = "fonts.mul";
// Values for slots 0 to 8; later slots keep the partialHue their CFont already has.
constexpr int kPartialHueFonts[] = {1, 1, 1, 1, 0, 0, 0, 1, 0};

struct State {
  FontTable fonts;
  std::set<int> missingFontShown;
};

State& S() {
  static State s;
  return s;
}

// The range test comes before the indexing, so any number may be passed in and a bad one looks
// like an empty slot.
const CFont* Font(int font) { return font >= 0 && font < kFontSlots ? S().fonts[font].get() : nullptr; }

// "Missing Font!" for the one-line drawing functions. Font numbers also come from the server, so
// the box is shown once per font number, not on every draw.
void ReportMissingFont(int font) {
  // The set survives shutdown and startup, so a font number already shown stays silent after a
  // reload.
  if (!S().missingFontShown.insert(font).second) return;
  KSReport::error("FontManager: font %d is not loaded.\n", font);
  platform::ShowMessageBox("Missing Font!", "Error", platform::MB_OK);
}

// The working copy of a text: at most 254 characters, terminated.
struct Work {
  char text[FontManager::kTextLimit + 1];
  int length = 0;
};

// Null text becomes an empty string and a longer text is cut. The reported size includes the
// terminator, so 300 characters are reported as 301 bytes; a null `overflowLine` cuts silently.
void Copy(const char* text, Work& w, const char* overflowLine) {
  std::size_t n = text ? std::strlen(text) : 0;
  if (n > static_cast<std::size_t>(FontManager::kTextLimit)) {
    if (overflowLine) KSReport::message(overflowLine, static_cast<int>(n + 1));
    n = FontManager::kTextLimit;
  }
  if (n) std::memcpy(w.text, text, n);
  w.text[n] = 0;
  w.length = static_cast<int>(n);
}

// One line of wrapped text: `spaces` indent spaces followed by src[0..length).
struct Line {
  int spaces = 0;
  const char* src = nullptr;
  int length = 0;
  int start = 0;  // index of src[0] in the working copy
  // The cast keeps codes 128 to 255 positive, as the glyph lookup expects.
  unsigned at(int i) const { return i < spaces ? ' ' : static_cast<unsigned char>(src[i - spaces]); }
  int size() const { return spaces + length; }
};

struct Metrics {
  int width = 0, height = 0, baseline = 0;
};

// Glyphs are aligned on the baseline, so the height can exceed that of the tallest one. Heights 10
// and 7 with descents 2 and 0 give ascent 8, depth 2, height 10 and baseline 7, counted from the
// line's top row. An empty line gives height 0 and baseline -1.
Metrics Measure(const CFont& f, const Line& line) {
  int width = 0, ascent = 0, depth = 0;
  for (int i = 0; i < line.size(); ++i) {
    unsigned c = line.at(i);
    width += f.width(c);
    if (const FontGlyph* g = f.glyph(c)) {
      ascent = std::max(ascent, g->height - f.descent(c));
      depth = std::max(depth, f.descent(c));
    }
  }
  return {width, ascent + depth, ascent - 1};
}

// Splits the text into lines by the wrap rule and hands each to fn(line, isLast). A line that
// would consume nothing of the text (an indent wider than the width) ends the wrapping, so every
// text ends.
template <class F>
void ForEachLine(const CFont& f, const Work& w, int width, int indent, F fn) {
  int pos = 0;
  bool first = true;
  for (;;) {
    Line rest{first ? 0 : indent, w.text + pos, w.length - pos, pos};
    first = false;
    // `brk` is the index just before the latest space, and `i` stops at the first character that
    // passes the width. If each glyph is 10 wide and the width is 60, "hello world" stops at 'w'
    // with brk = 4, which gives "hello" and then "world".
    int sum = 0, brk = -1, i = 0;
    for (; i < rest.size(); ++i) {
      unsigned c = rest.at(i);
      sum += f.width(c);
      if (c == ' ' && i > 1) brk = i - 1;
      if (sum > width) break;
    }
    // Either everything left fits, or not even the first character does; both hand out the rest
    // uncut as the last line.
    if (i >= rest.size() || i == 0) {
      fn(rest, true);
      return;
    }
    // Without a space to break at, the line is cut before the character that did not fit, even
    // inside a word.
    const int end = brk >= 0 ? brk : i - 1;
    Line line = rest;
    // The break fell inside the indent, so the line is spaces alone. An indent of three or more
    // holds such break points itself, so a word too wide for the indented line is not cut; the
    // rest goes out whole below.
    if (end < rest.spaces) {
      line.spaces = end + 1;
      line.length = 0;
    } else {
      line.length = end + 1 - rest.spaces;
    }
    int next = pos + line.length;
    // One space at the break is swallowed; further ones start the next line.
    if (next < w.length && w.text[next] == ' ' && end + 1 >= rest.spaces) ++next;
    if (next <= pos) {
      fn(rest, true);
      return;
    }
    fn(line, false);
    pos = next;
  }
}

int DrawLine(const CFont& f, int x, int baselineY, int32_t hue, const Line& line, uint16_t* pixels, int pitch,
             const ScreenRect& clip) {
  for (int i = 0; i < line.size(); ++i) {
    int advance = f.DrawGlyph(x, baselineY, hue, line.at(i), pixels, pitch, clip);
    // An advance of 0 means no glyph or no horizontal room, and the rest of the line is dropped.
    // DrawEllipsis differs: it passes over such a character and goes on.
    if (advance == 0) break;
    x += advance;
  }
  return x;
}

// The shortened line of the ellipsis forms: characters are dropped from the end until they and
// three dots fit before the clip's right edge.
template <class Ch>
int DrawEllipsis(const CFont& f, int x, int y, int32_t hue, const Ch* text, int n, uint16_t* pixels, int pitch,
                 const ScreenRect& clip) {
  // Wide characters above 255 count as width 0 here and are passed over when drawing.
  auto widthOf = [&](Ch c) { return static_cast<unsigned>(c) > 255 ? 0 : f.width(static_cast<unsigned>(c)); };
  int sum = 0;
  for (int i = 0; i < n; ++i) sum += widthOf(text[i]);
  bool ellipsis = x + sum > clip.right;
  if (ellipsis) {
    // With x = 0, a right edge of 100, ten characters of width 12 and a dot of width 4, three
    // characters go: 84 + 12 = 96 fits. If nothing fits, n reaches 0 and just the dots are tried.
    const int dot = f.width('.');
    while (n > 0 && x + 3 * dot + sum > clip.right) sum -= widthOf(text[--n]);
  }
  for (int i = 0; i < n; ++i) {
    unsigned c = static_cast<unsigned>(text[i]);
    if (c <= 255) x += f.DrawGlyph(x, y, hue, c, pixels, pitch, clip);
  }
  if (ellipsis)
    for (int i = 0; i < 3; ++i) x += f.DrawGlyph(x, y, hue, '.', pixels, pitch, clip);
  return 1;
}

}  // namespace

void FontManager::startup() {
  KSReport::trace("FontManager::startup: starting...\n");
  for (auto& f : S().fonts) f.reset();
  LoadFonts();
  KSReport::trace("FontManager::startup: started.\n");
}

void FontManager::shutdown() {
  KSReport::trace("FontManager::shutdown: stopping...\n");
  for (auto& f : S().fonts) f.reset();
  KSReport::trace("FontManager::shutdown: stopped.\n");
}

int FontManager::LoadFonts() {
  std::vector<uint8_t> bytes;
  // A load result of 0 takes the same fatal path as a negative one.
  if (FileManager::load(kFontFile, bytes, true) <= 0) KSReport::fatal("FontManager::LoadFonts: cannot open '%s'.\n", kFontFile);
  InstallFonts(ParseFontsFile(bytes.data(), bytes.size()));
  return 1;
}

void FontManager::InstallFonts(FontTable fonts) {
  // The move destroys the fonts installed before. The hue flags must follow it, since they are
  // written into the new fonts.
  S().fonts = std::move(fonts);
  for (int i = 0; i < static_cast<int>(std::size(kPartialHueFonts)); ++i)
    if (S().fonts[i]) S().fonts[i]->partialHue = kPartialHueFonts[i];
}

bool FontManager::IsFontLoaded(int font) { return Font(font) != nullptr; }

bool FontManager::HasGlyph(int font, unsigned ch) {
  const CFont* f = Font(font);
  return f && f->hasGlyph(ch);
}

// The pointer is borrowed: it ends when the slot is replaced, the fonts are reloaded or shutdown
// runs.
const CFont* FontManager::GetFont(int font) { return Font(font); }

void FontManager::SetFont(int font, std::unique_ptr<CFont> replacement) {
  // A null replacement empties the slot. With a number out of range the table stays as it is and
  // the replacement is destroyed on return.
  if (font >= 0 && font < kFontSlots) S().fonts[font] = std::move(replacement);
}

bool StorePatchedFont(int font, const std::vector<VerdataGlyph>& glyphs) {
  if (font < 0 || font >= kFontSlots) return false;
  auto f = std::make_unique<CFont>();
  // Entry i is character 32 + i, so entry 33 is 'A'. Entries past the 224th are ignored, and
  // characters without an entry stay marked as not present.
  for (std::size_t i = 0; i < glyphs.size() && i < static_cast<std::size_t>(CFont::kGlyphCount); ++i) {
    f->glyphs[i].width = glyphs[i].width;
    f->glyphs[i].height = glyphs[i].height;
    f->glyphs[i].pixels = glyphs[i].pixels;
    f->descents[i] = glyphs[i].third;
    f->present[i] = true;
  }
  FontManager::SetFont(font, std::move(f));
  return true;
}

int FontManager::DrawString(int x, int y, int font, int32_t hue, const char* text, uint16_t* pixels, int pitch,
                            const ScreenRect& clip) {
  const CFont* f = Font(font);
  if (!f) {
    ReportMissingFont(font);
    return 0;
  }
  // Null text draws nothing and still answers 1. So does a text cut short at a character that
  // cannot be drawn: the result tells that the font exists, not that all was drawn.
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text ? text : ""); *c; ++c) {
    int advance = f->DrawGlyph(x, y, hue, *c, pixels, pitch, clip);
    if (advance == 0) break;
    x += advance;
  }
  return 1;
}

int FontManager::DrawstringBuf(int x, int y, int font, int32_t hue, const char* text, int width, uint16_t* pixels,
                               int pitch, const ScreenRect& clip, int indent, int lineHeight, bool centred) {
  const CFont* f = Font(font);
  // Unlike the one-line functions, a missing font gives 0 here without a message box.
  if (!f || !text) return 0;
  Work w;
  Copy(text, w, "FontManager::DrawstringBuf - OVERFLOW: msg is %d bytes\n");
  int offset = 0;
  ForEachLine(*f, w, width, std::clamp(indent, 0, kTextLimit), [&](const Line& line, bool) {
    Metrics m = Measure(*f, line);
    // A line of width 150 in a width of 200 starts 25 pixels in. A line wider than the width
    // starts left of x.
    int left = centred ? x + (width - m.width) / 2 : x;
    // Here y is the top of the text, so each line's own baseline is added; the one-line functions
    // take y as the baseline itself.
    DrawLine(*f, left, y + offset + m.baseline, hue, line, pixels, pitch, clip);
    // A nonzero lineHeight replaces the measured height for every line, and so decides the
    // returned total as well.
    offset += lineHeight != 0 ? lineHeight : m.height;
  });
  return offset;
}

int FontManager::DrawStringBufEllips(int x, int y, int font, int32_t hue, const char* text, uint16_t* pixels, int pitch,
                                     const ScreenRect& clip) {
  const CFont* f = Font(font);
  if (!f) {
    ReportMissingFont(font);
    return 0;
  }
  Work w;
  Copy(text, w, "FontManager::DrawStringBufEllips - OVERFLOW: msg is %d bytes\n");
  // Passed as unsigned characters, because a negative code would turn into a value above 255 and
  // be skipped.
  return DrawEllipsis(*f, x, y, hue, reinterpret_cast<const unsigned char*>(w.text), w.length, pixels, pitch, clip);
}

int FontManager::DrawWideStringEllips(int x, int y, int font, int32_t hue, const char16_t* text, uint16_t* pixels,
                                      int pitch, const ScreenRect& clip) {
  const CFont* f = Font(font);
  if (!f) {
    ReportMissingFont(font);
    return 0;
  }
  // Null text has length 0, and counting ends at the limit even if no terminator has been met.
  int n = 0;
  while (text && n < kWideTextLimit && text[n]) ++n;
  return DrawEllipsis(*f, x, y, hue, text, n, pixels, pitch, clip);
}

int FontManager::CalcInfo(int font, const char* text, int32_t* width, int32_t* height, int32_t* baseline) {
  const CFont* f = Font(font);
  if (!f) return 0;
  const char* s = text ? text : "";
  // Measured straight from the caller's text as a single line, so the working copy's limit does
  // not apply. Without the font the outputs are left untouched.
  Line line{0, s, static_cast<int>(std::strlen(s)), 0};
  Metrics m = Measure(*f, line);
  if (width) *width = m.width;
  if (height) *height = m.height;
  if (baseline) *baseline = m.baseline;
  return 1;
}

int FontManager::CalcInfoWrap(int font, const char* text, int width, int32_t* largestWidth, int32_t* totalHeight,
                              int32_t* baseline, int indent) {
  const CFont* f = Font(font);
  if (!f || !text) return 0;
  Work w;
  Copy(text, w, "FontManager::CalcInfoWrap - OVERFLOW: msg is %d bytes\n");
  int largest = 0, total = 0, base = 0;
  ForEachLine(*f, w, width, std::clamp(indent, 0, kTextLimit), [&](const Line& line, bool) {
    Metrics m = Measure(*f, line);
    largest = std::max(largest, m.width);
    // Measured heights are added, so the total matches what DrawstringBuf returns for the same
    // arguments with lineHeight 0.
    total += m.height;
    // 0 stands for "not set yet", so the first baseline other than 0 is the one reported.
    if (base == 0) base = m.baseline;
  });
  if (largestWidth) *largestWidth = largest;
  if (totalHeight) *totalHeight = total;
  if (baseline) *baseline = base;
  return 1;
}

int FontManager::GetWrapIndex(int font, const char* text, int width) {
  const CFont* f = Font(font);
  if (!f || !text) return -1;
  Work w;
  Copy(text, w, nullptr);
  int index = -1;
  bool done = false;
  // ForEachLine cannot be stopped early, so `done` makes later lines pass without effect. For
  // "hello world" broken after "hello" the answer is 4, the line's last character; a text that
  // needs no break gives -1.
  ForEachLine(*f, w, width, 0, [&](const Line& line, bool last) {
    if (done) return;
    done = true;
    index = last ? -1 : line.length - 1;
  });
  return index;
}

void FontManager::GetStringWrapEndXY(int font, int n, const char* text, int width, int32_t* x, int32_t* y) {
  // Missing font or text leaves both results at 0, and they are still written out.
  int32_t rx = 0, ry = 0;
  const CFont* f = Font(font);
  if (f && text) {
    KSReport::message("FontManager::GetStringWrapEndXY - msg is %d bytes\n", static_cast<int>(std::strlen(text) + 1));
    Work w;
    Copy(text, w, "FontManager::GetStringWrapEndXY - OVERFLOW: msg is %d bytes\n");
    int above = 0;
    bool found = false;
    // The line before, for a space dropped at its end: such a position stands at that line's end.
    int previousWidth = 0, previousAbove = 0;
    ForEachLine(*f, w, width, 0, [&](const Line& line, bool last) {
      if (found) return;
      // The position is the space swallowed at the break. In "hello world" with glyphs 10 wide,
      // position 5 gives x = 50 on the first line, while position 6 gives x = 0 on the second.
      if (n < line.start) {
        rx = previousWidth;
        ry = previousAbove;
        found = true;
        return;
      }
      if (n < line.start + line.length || last) {
        // A position past the end of the text stops at the end of the last line.
        int before = std::min(n - line.start, line.length);
        int px = 0;
        for (int i = 0; i < before; ++i) px += f->width(line.at(i));
        rx = px;
        ry = above;
        found = true;
        return;
      }
      const Metrics m = Measure(*f, line);
      previousWidth = m.width;
      previousAbove = above;
      above += m.height;
    });
  }
  if (x) *x = rx;
  if (y) *y = ry;
}

int FontManager::GetCharWidth(int font, unsigned ch) {
  const CFont* f = Font(font);
  return f ? f->width(ch) : 0;
}

int FontManager::GetStringWidthN(int font, int n, const char* text) {
  const CFont* f = Font(font);
  if (!f || !text) return 0;
  int sum = 0;
  // The terminator ends the sum, so n may be larger than the text.
  for (int i = 0; i < n && text[i]; ++i) sum += f->width(static_cast<unsigned char>(text[i]));
  return sum;
}

int FontManager::CountFit(int font, const char* text, int width) {
  const CFont* f = Font(font);
  if (!f || !text) return 0;
  int sum = 0, count = 0;
  for (; text[count]; ++count) {
    sum += f->width(static_cast<unsigned char>(text[count]));
    // Reaching the width exactly already counts as too wide: three glyphs of 10 in a width of 30
    // give 2. The wrap rule, by contrast, lets a line fill its width.
    if (sum >= width) break;
  }
  return count;
}

int FontManager::FitInBox(int font, const char* text, int width, int boxWidth, int boxHeight) {
  if (!text) return 0;
  int length = std::min(static_cast<int>(std::strlen(text)), kTextLimit);
  // Tries the longest prefix first and wraps the whole text again for each try. `py` is the top of
  // the line where the prefix ends, so that line's own height is not part of the test.
  for (int n = length; n > 0; --n) {
    int32_t px = 0, py = 0;
    GetStringWrapEndXY(font, n, text, width, &px, &py);
    if (px <= boxWidth && py <= boxHeight) return n;
  }
  return 0;
}

// Frees the fonts and also forgets which missing ones were shown, so the box can appear again.
void FontManager::ResetForTests() { S() = State(); }
