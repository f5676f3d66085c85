#pragma once
// What the gump layer takes from the renderer, the fonts and the rest of the program, behind one
// table of replaceable functions. The defaults are self-contained (an in-memory art store, a plain
// built-in font, a 640 x 480 screen); the program and the tests install the real or scripted
// services with SetGumpServices. Main thread only, except the values the cursor timer reads,
// which MouseManager publishes itself.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gump/frame_bitmap.h"
#include "render/screen_rect.h"

class CObj;

namespace gumpsvc {

// One run of 16-bit pixels (destination, source, count).
using Span = void (*)(uint16_t* dst, const uint16_t* src, int count);
void SpanCopy(uint16_t* dst, const uint16_t* src, int count);
void SpanCopyTransparent(uint16_t* dst, const uint16_t* src, int count);
// Non-zero pixels become the colour of the current span hue at their red level.
void SpanHue(uint16_t* dst, const uint16_t* src, int count);
// 50 percent blend of the non-zero source pixels with the destination.
void SpanBlendHalf(uint16_t* dst, const uint16_t* src, int count);
// The hue number SpanHue draws in (1 and up; 0 draws grey).
void SetSpanHue(int hue);
int CurrentSpanHue();
// Colour i (0..31) of a hue, 5-5-5; a bounded look-up (out of range: the grey ramp).
uint16_t HueColour(int hue, int level);

// Where drawing goes: pixel (x, y) is buffer[base + y * pitch + x]; only `bounds` may be written.
struct Target {
  uint16_t* buffer = nullptr;
  std::ptrdiff_t base = 0;
  int32_t pitch = 0;
  ScreenRect bounds;
  bool Valid() const { return buffer && !bounds.Empty(); }
  uint16_t* At(int32_t x, int32_t y) const { return buffer + (base + static_cast<std::ptrdiff_t>(y) * pitch + x); }
};
inline Target BitmapTarget(FrameBitmap* b) {
  Target t;
  if (!b) return t;
  t.buffer = b->pixels;
  t.pitch = b->width;
  t.bounds = {0, 0, b->width, b->height};
  return t;
}

// The ring back buffer as the gump layer sees it: screen pixel (x, y) lies at
// (ringOffset + y * width + x) mod (width * height).
struct BackBufferView {
  uint16_t* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int64_t ringOffset = 0;
  bool Exists() const { return pixels && width > 0 && height > 0; }
};

// A static art image (cursors, dumb gumps): width x height 5-5-5 pixels.
struct ArtImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint16_t> pixels;
};

struct Services {
  // Gump art.
  std::function<void(int id, int32_t& w, int32_t& h)> gumpSize;
  std::function<uint16_t(int id, int x, int y)> gumpPixel;
  // Draws art id with its top-left at (x, y) through the span, clipped to the target and clip.
  std::function<void(Span, int id, const ScreenRect& clip, int x, int y, const Target& target)> drawGump;
  // Static art (art number + 0x4000 for statics); false when absent.
  std::function<bool(int artId, ArtImage& out)> getArt;

  // The back buffer and its presentation (FlushDirtyRect's last step).
  std::function<BackBufferView()> backBuffer;
  std::function<void(const ScreenRect& rect)> present;

  // Bitmap fonts (8-bit text). y of DrawString is the baseline row, of DrawStringWrap the top.
  std::function<int(int font, const char* text, int32_t* w, int32_t* h, int32_t* baseline)> calcInfo;
  std::function<int(int font, const char* text, int wrapWidth, int32_t* w, int32_t* h)> calcInfoWrap;
  std::function<void(int x, int y, int font, int hue, const char* text, const Target& t, const ScreenRect& clip)>
      drawString;
  std::function<int(int x, int y, int font, int hue, const char* text, int wrapWidth, const Target& t,
                    const ScreenRect& clip)>
      drawStringWrap;
  std::function<bool(int font, unsigned ch)> hasGlyph;
  std::function<int(int font, int n, const char* text)> stringWidthN;
  // Characters of text that fit in width.
  std::function<int(int font, const char* text, int width)> countFit;
  // Unicode fonts (16-bit text), in the current Unicode font.
  std::function<int(const char16_t* text)> unicodeWidth;
  std::function<int(int n, const char16_t* text)> unicodeWidthN;
  std::function<void(const char16_t* text, int x, int y, uint16_t colour, const Target& t, const ScreenRect& clip)>
      unicodeDraw;
  std::function<int(const char16_t* text, int wrapWidth, int x, int y, uint16_t colour, const Target& t,
                    const ScreenRect& clip)>
      unicodeDrawWrap;
  std::function<bool(char16_t ch)> unicodeHasGlyph;

  // The rest of the program.
  std::function<uint32_t()> tickCount;          // TickSource
  std::function<uint32_t()> doubleClickTime;    // the system double-click time in ms
  std::function<bool(int vk)> keyDown;          // Shift (0x10), Ctrl (0x11), Alt (0x12)
  std::function<void(int hue, int font, const std::string& text)> systemMessage;
  std::function<void()> invalidateScreen;       // a full redraw
  std::function<void()> redrawSpeechLine;       // CInputWindow::Redraw when it exists
  std::function<void()> logoutToLoginScreen;    // a message box with the log-out flag closed
  std::function<void(const std::vector<uint8_t>& packet)> sendPacket;
  std::function<int(int n)> randomInt;          // 0 .. n - 1
  // World objects as the gump layer asks about them.
  std::function<bool(CObj* object)> objectIsMobileOrCorpse;
  std::function<bool(CObj* object)> objectIsContainer;
  std::function<bool(CObj* object)> objectIsMobile;
  // The server object under a screen point (its serial, 0 for none) and the help request for it.
  std::function<uint32_t(int x, int y)> serverObjectAt;
  std::function<void(uint32_t serial)> sendObjectHelpRequest;
  // Targeting for the pick-a-player fields (the target's answer comes to OnPickPlayerTarget).
  std::function<bool()> targetingActive;
  std::function<void()> beginPickPlayer;
  std::function<void()> endTargeting;
  // The tooltip language sections ("gt_5400" ... "tooltips") of the user's language: their
  // string count (0 when absent) and string n.
  std::function<int(const char* section)> sectionCount;
  std::function<const char16_t*(const char* section, int n)> sectionString;
  // The animation and missile step run before each presentation.
  std::function<void()> updateAnimations;
};

Services& Get();
// Back to the self-contained defaults.
void ResetServices();

// Program-wide values the gump layer reads (set by the window and world code, or by tests).
struct Environment {
  int32_t screenWidth = 640;
  int32_t screenHeight = 480;
  int32_t gameViewX = 0, gameViewY = 0;           // the game view's offset in the client area
  int32_t gameViewWidth = 640, gameViewHeight = 480;
  bool inWorld = false;
  bool teardown = false;
  bool playerExists = false;
  bool warMode = false;
  int32_t facet = 0;
};
Environment& Env();

// The in-memory gump art store behind the default art services (tests and tools fill it).
void PutGumpArt(int id, int width, int height, std::vector<uint16_t> pixels);
void PutArt(int artId, int width, int height, std::vector<uint16_t> pixels);
void ClearArtStore();

// A back buffer owned by the defaults (the program's real one replaces it).
void CreateDefaultBackBuffer(int width, int height);
void SetDefaultRingOffset(int64_t offset);
// Presentations the default presenter made, with a copy of the unrolled screen.
struct PresentRecord {
  int count = 0;
  ScreenRect lastRect;
  std::vector<uint16_t> screen;  // width x height, unrolled from the ring
};
const PresentRecord& DefaultPresents();

// The built-in font: every glyph 6 x 10 (baseline row 7), drawn as a filled box in the hue's
// middle colour; characters 32..126 and 160..255 have glyphs.
constexpr int kBuiltinGlyphWidth = 6;
constexpr int kBuiltinGlyphHeight = 10;

}  // namespace gumpsvc
