#include "gump/gump_services.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "core/language_manager.h"
#include "core/language_section.h"
#include "core/tick_source.h"
#include "render/font_manager.h"
#include "render/unicode_draw.h"
#include "render/unicode_font.h"
#include "render/unicode_layout.h"
#include "windows/text_manager.h"

namespace gumpsvc {

namespace {

struct StoredImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint16_t> pixels;
};

struct Defaults {
  std::map<int, StoredImage> gumpArt;
  std::map<int, StoredImage> art;
  std::vector<uint16_t> backPixels;
  int32_t backWidth = 0;
  int32_t backHeight = 0;
  int64_t ringOffset = 0;
  PresentRecord presents;
  int spanHue = 0;
};
Defaults& D() {
  static Defaults d;
  return d;
}

const StoredImage* FindGump(int id) {
  auto it = D().gumpArt.find(id);
  return it == D().gumpArt.end() ? nullptr : &it->second;
}

// Clips the image rectangle at (x, y) to the target and clip, and hands each row to the span.
void BlitRows(Span span, const uint16_t* src, int32_t srcW, int32_t srcH, const ScreenRect& clip, int x, int y,
              const Target& target) {
  if (!span || !src || !target.Valid() || srcW <= 0 || srcH <= 0) return;
  int32_t left = std::max({x, clip.left, target.bounds.left});
  int32_t top = std::max({y, clip.top, target.bounds.top});
  int32_t right = std::min({x + srcW, clip.right, target.bounds.right});
  int32_t bottom = std::min({y + srcH, clip.bottom, target.bounds.bottom});
  if (right <= left || bottom <= top) return;
  for (int32_t row = top; row < bottom; ++row) {
    const uint16_t* s = src + static_cast<std::size_t>(row - y) * srcW + (left - x);
    span(target.At(left, row), s, right - left);
  }
}

// The real fonts draw into (first pixel, pitch) with a clip inside the target's bounds.
uint16_t* Origin(const Target& t) { return t.buffer + t.base; }
ScreenRect ClipTo(const Target& t, const ScreenRect& clip) {
  return {std::max(clip.left, t.bounds.left), std::max(clip.top, t.bounds.top), std::min(clip.right, t.bounds.right),
          std::min(clip.bottom, t.bounds.bottom)};
}
bool RealFont(int font) { return FontManager::IsFontLoaded(font); }
bool RealUnicode() { return UnicodeFontsLoaded(); }

// The built-in font's glyph test.
bool BuiltinHasGlyph(unsigned ch) { return (ch >= 32 && ch <= 126) || (ch >= 160 && ch <= 255); }

void BuiltinGlyph(unsigned ch, int x, int baselineY, uint16_t colour, const Target& t, const ScreenRect& clip) {
  if (ch == ' ' || !BuiltinHasGlyph(ch)) return;
  int top = baselineY - 7;
  for (int row = top + 1; row < top + kBuiltinGlyphHeight - 1; ++row) {
    for (int col = x; col < x + kBuiltinGlyphWidth - 1; ++col) {
      if (col < clip.left || col >= clip.right || row < clip.top || row >= clip.bottom) continue;
      if (col < t.bounds.left || col >= t.bounds.right || row < t.bounds.top || row >= t.bounds.bottom) continue;
      *t.At(col, row) = colour;
    }
  }
}

int WrapLines(const char* text, int wrapWidth, std::vector<std::string>& lines) {
  lines.clear();
  const int perLine = std::max(1, wrapWidth / kBuiltinGlyphWidth);
  std::string cur;
  std::string word;
  auto flushWord = [&]() {
    while (static_cast<int>(word.size()) > perLine) {
      if (!cur.empty()) {
        lines.push_back(cur);
        cur.clear();
      }
      lines.push_back(word.substr(0, perLine));
      word.erase(0, perLine);
    }
    int need = static_cast<int>(cur.size() + (cur.empty() ? 0 : 1) + word.size());
    if (need > perLine && !cur.empty()) {
      lines.push_back(cur);
      cur.clear();
    }
    if (!word.empty()) cur += (cur.empty() ? "" : " ") + word;
    word.clear();
  };
  for (const char* p = text ? text : ""; *p; ++p) {
    if (*p == ' ') {
      flushWord();
    } else {
      word += *p;
    }
  }
  flushWord();
  if (!cur.empty()) lines.push_back(cur);
  return static_cast<int>(lines.size());
}

int U16Len(const char16_t* t) {
  int n = 0;
  while (t && t[n]) ++n;
  return n;
}

void InstallDefaults(Services& s) {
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
  s.drawGump = [](Span span, int id, const ScreenRect& clip, int x, int y, const Target& target) {
    const StoredImage* img = FindGump(id);
    if (img) BlitRows(span, img->pixels.data(), img->width, img->height, clip, x, y, target);
  };
  s.getArt = [](int artId, ArtImage& out) {
    auto it = D().art.find(artId);
    if (it == D().art.end()) return false;
    out.width = it->second.width;
    out.height = it->second.height;
    out.pixels = it->second.pixels;
    return true;
  };
  s.backBuffer = []() {
    BackBufferView v;
    if (D().backPixels.empty()) return v;
    v.pixels = D().backPixels.data();
    v.width = D().backWidth;
    v.height = D().backHeight;
    v.ringOffset = D().ringOffset;
    return v;
  };
  s.present = [](const ScreenRect& rect) {
    PresentRecord& p = D().presents;
    ++p.count;
    p.lastRect = rect;
    const int64_t size = static_cast<int64_t>(D().backWidth) * D().backHeight;
    p.screen.assign(static_cast<std::size_t>(size), 0);
    for (int64_t i = 0; i < size; ++i) {
      int64_t b = (D().ringOffset + i) % size;
      p.screen[static_cast<std::size_t>(i)] = D().backPixels[static_cast<std::size_t>(b)];
    }
  };
  s.calcInfo = [](int font, const char* text, int32_t* w, int32_t* h, int32_t* baseline) {
    if (RealFont(font)) return FontManager::CalcInfo(font, text, w, h, baseline);
    int n = text ? static_cast<int>(std::strlen(text)) : 0;
    if (w) *w = n * kBuiltinGlyphWidth;
    if (h) *h = kBuiltinGlyphHeight;
    if (baseline) *baseline = 7;
    return n * kBuiltinGlyphWidth;
  };
  s.calcInfoWrap = [](int font, const char* text, int wrapWidth, int32_t* w, int32_t* h) {
    if (RealFont(font)) {
      int32_t base = 0;
      return FontManager::CalcInfoWrap(font, text, wrapWidth, w, h, &base, 0);
    }
    std::vector<std::string> lines;
    int n = WrapLines(text, wrapWidth, lines);
    std::size_t widest = 0;
    for (auto& l : lines) widest = std::max(widest, l.size());
    if (w) *w = static_cast<int32_t>(widest) * kBuiltinGlyphWidth;
    if (h) *h = std::max(1, n) * (kBuiltinGlyphHeight + 2);
    return static_cast<int>(widest) * kBuiltinGlyphWidth;
  };
  s.drawString = [](int x, int y, int font, int hue, const char* text, const Target& t, const ScreenRect& clip) {
    if (RealFont(font)) {
      FontManager::DrawString(x, y, font, hue, text, Origin(t), t.pitch, ClipTo(t, clip));
      return;
    }
    uint16_t colour = HueColour(hue, 16);
    for (const char* p = text ? text : ""; *p; ++p, x += kBuiltinGlyphWidth)
      BuiltinGlyph(static_cast<unsigned char>(*p), x, y, colour, t, clip);
  };
  s.drawStringWrap = [](int x, int y, int font, int hue, const char* text, int wrapWidth, const Target& t,
                        const ScreenRect& clip) {
    if (RealFont(font))
      return FontManager::DrawstringBuf(x, y, font, hue, text, wrapWidth, Origin(t), t.pitch, ClipTo(t, clip), 0, 0,
                                        false);
    std::vector<std::string> lines;
    int n = WrapLines(text, wrapWidth, lines);
    uint16_t colour = HueColour(hue, 16);
    for (int i = 0; i < n; ++i) {
      int lx = x;
      for (char c : lines[static_cast<std::size_t>(i)]) {
        BuiltinGlyph(static_cast<unsigned char>(c), lx, y + i * (kBuiltinGlyphHeight + 2) + 7, colour, t, clip);
        lx += kBuiltinGlyphWidth;
      }
    }
    return n * (kBuiltinGlyphHeight + 2);
  };
  s.hasGlyph = [](int font, unsigned ch) {
    return RealFont(font) ? FontManager::HasGlyph(font, ch) : BuiltinHasGlyph(ch);
  };
  s.stringWidthN = [](int font, int n, const char* text) {
    if (RealFont(font)) return FontManager::GetStringWidthN(font, n, text);
    int len = text ? static_cast<int>(std::strlen(text)) : 0;
    return std::clamp(n, 0, len) * kBuiltinGlyphWidth;
  };
  s.countFit = [](int font, const char* text, int width) {
    if (RealFont(font)) return FontManager::CountFit(font, text, width);
    int len = text ? static_cast<int>(std::strlen(text)) : 0;
    return std::clamp(width / kBuiltinGlyphWidth, 0, len);
  };
  s.unicodeWidth = [](const char16_t* t) {
    return RealUnicode() ? UnicodeStringWidth(t) : U16Len(t) * kBuiltinGlyphWidth;
  };
  s.unicodeWidthN = [](int n, const char16_t* t) {
    return RealUnicode() ? UnicodeStringWidthN(n, t) : std::clamp(n, 0, U16Len(t)) * kBuiltinGlyphWidth;
  };
  s.unicodeDraw = [](const char16_t* text, int x, int y, uint16_t colour, const Target& t, const ScreenRect& clip) {
    if (RealUnicode()) {
      UnicodeDrawString(Origin(t), t.pitch, text, x, y, colour, ClipTo(t, clip));
      return;
    }
    for (const char16_t* p = text; p && *p; ++p, x += kBuiltinGlyphWidth)
      BuiltinGlyph(*p > 255 ? 'X' : *p, x, y + 7, colour, t, clip);
  };
  s.unicodeDrawWrap = [](const char16_t* text, int wrapWidth, int x, int y, uint16_t colour, const Target& t,
                         const ScreenRect& clip) {
    if (RealUnicode()) {
      UnicodeDrawStringWrap(Origin(t), wrapWidth, t.pitch, text, x, y, colour, ClipTo(t, clip), false);
      int32_t w = 0, h = 0, third = 0;
      UnicodeCalcInfoWrap(text, wrapWidth, &w, &h, &third);
      return static_cast<int>(h);
    }
    const int perLine = std::max(1, wrapWidth / kBuiltinGlyphWidth);
    int n = U16Len(text);
    for (int i = 0; i < n; ++i) {
      char16_t c = text[i];
      BuiltinGlyph(c > 255 ? 'X' : c, x + (i % perLine) * kBuiltinGlyphWidth,
                   y + (i / perLine) * (kBuiltinGlyphHeight + 2) + 7, colour, t, clip);
    }
    return ((n + perLine - 1) / perLine) * (kBuiltinGlyphHeight + 2);
  };
  s.unicodeHasGlyph = [](char16_t ch) {
    return RealUnicode() ? UnicodeHasGlyph(ch) : (ch == 32 || (ch > 32 && ch != 0x7F));
  };
  s.tickCount = []() { return TickSource(); };
  s.doubleClickTime = []() { return 500u; };
  s.keyDown = [](int) { return false; };
  s.systemMessage = [](int hue, int font, const std::string& text) { ShowSystemMessage(hue, font, text.c_str()); };
  s.invalidateScreen = []() {};
  s.redrawSpeechLine = []() {};
  s.logoutToLoginScreen = []() {};
  s.sendPacket = [](const std::vector<uint8_t>&) {};
  s.randomInt = [](int n) { return n > 0 ? std::rand() % n : 0; };
  s.objectIsMobileOrCorpse = [](CObj*) { return false; };
  s.objectIsContainer = [](CObj*) { return false; };
  s.objectIsMobile = [](CObj*) { return false; };
  s.serverObjectAt = [](int, int) { return 0u; };
  s.sendObjectHelpRequest = [](uint32_t) {};
  s.updateAnimations = []() {};
  s.targetingActive = []() { return false; };
  s.sectionCount = [](const char* name) {
    if (!LanguageManager::isStarted()) return 0;
    LanguageSection* sec =
        LanguageManager::loadSection(name, LanguageManager::getUserLanguageCodeString(), name, false, false, false);
    return sec ? static_cast<int>(sec->getStringCount()) : 0;
  };
  s.sectionString = [](const char* name, int n) -> const char16_t* {
    if (!LanguageManager::isStarted()) return nullptr;
    LanguageSection* sec =
        LanguageManager::loadSection(name, LanguageManager::getUserLanguageCodeString(), name, false, false, false);
    return sec ? sec->getStr(n, true) : nullptr;
  };
  s.beginPickPlayer = []() {};
  s.endTargeting = []() {};
}

Services& Table() {
  static Services s = [] {
    Services t;
    InstallDefaults(t);
    return t;
  }();
  return s;
}

}  // namespace

Services& Get() { return Table(); }

void ResetServices() {
  InstallDefaults(Table());
  D().spanHue = 0;
}

Environment& Env() {
  static Environment e;
  return e;
}

void SetSpanHue(int hue) { D().spanHue = hue; }
int CurrentSpanHue() { return D().spanHue; }

uint16_t HueColour(int hue, int level) {
  level = std::clamp(level, 0, 31);
  const uint16_t grey = static_cast<uint16_t>(level << 10 | level << 5 | level);
  if (hue <= 0 || hue > 3000) return grey ? grey : 1;
  // A stable, distinct colour per hue, brightness from the level.
  int r = (hue * 7) % 32, g = (hue * 13) % 32, b = (hue * 3) % 32;
  auto scale = [level](int c) { return (c * (level + 1)) / 32; };
  uint16_t c = static_cast<uint16_t>(scale(r) << 10 | scale(g) << 5 | scale(b));
  return c ? c : 1;
}

void PutGumpArt(int id, int width, int height, std::vector<uint16_t> pixels) {
  pixels.resize(static_cast<std::size_t>(std::max(0, width) * std::max(0, height)));
  D().gumpArt[id] = StoredImage{width, height, std::move(pixels)};
}
void PutArt(int artId, int width, int height, std::vector<uint16_t> pixels) {
  pixels.resize(static_cast<std::size_t>(std::max(0, width) * std::max(0, height)));
  D().art[artId] = StoredImage{width, height, std::move(pixels)};
}
void ClearArtStore() {
  D().gumpArt.clear();
  D().art.clear();
}

void CreateDefaultBackBuffer(int width, int height) {
  D().backWidth = std::max(0, width);
  D().backHeight = std::max(0, height);
  D().backPixels.assign(static_cast<std::size_t>(D().backWidth) * D().backHeight, 0);
  D().ringOffset = 0;
  D().presents = PresentRecord{};
}
void SetDefaultRingOffset(int64_t offset) {
  int64_t size = static_cast<int64_t>(D().backWidth) * D().backHeight;
  D().ringOffset = size > 0 ? ((offset % size) + size) % size : 0;
}
const PresentRecord& DefaultPresents() { return D().presents; }

}  // namespace gumpsvc
