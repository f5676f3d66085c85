#include "gump/input_gump.h"

#include <algorithm>
#include <cstdio>

#include "core/config.h"
#include "core/ks_report.h"
#include "core/view_state.h"
#include "gump/draw_stamp.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "platform/display.h"
#include "render/bark_outline.h"

namespace {
constexpr int kOutline = 2;
constexpr uint16_t kOutlineColour = 1;
constexpr int kUnwrapped = 1 << 20;
// A game area about as tall as the display has its bottom rows under whatever covers the display's
// bottom edge: the line is lifted above it by these margins.
constexpr int kNearDisplayBottom = 20;
constexpr int kFirstLineLift = 45;
constexpr int kUnicodeLineLift = 25;

int DisplayHeight() { return platform::GetDesktopInfo().height; }
}  // namespace

CInputGump::CInputGump(const std::u16string& text, int hue, int font, bool unicode) : CGump() {
  frameCount = 1;
  frames = new GumpFrame[1]();
  x = 0;
  const int logical = LogicalScreenSize().height, display = DisplayHeight();
  y = logical >= display - kNearDisplayBottom ? display - kFirstLineLift : logical;
  AddGump(nullptr);
  if (unicode) {
    RedrawUnicode(text, hue);
  } else {
    std::string narrow;
    for (char16_t c : text) narrow.push_back(static_cast<char>(c & 0xFF));
    Redraw(narrow, hue, font);
  }
}

std::string CInputGump::WithFrameCounter(const std::string& text) {
  if (!Config().frameCounter) return text;
  const uint32_t now = gumpsvc::Get().tickCount();
  const uint32_t since = now - lastRedraw_;
  lastRedraw_ = now;
  char head[24];
  std::snprintf(head, sizeof head, "%3d fps ", since ? static_cast<int>(1000 / since) : 0);
  return head + text;
}

FrameBitmap* CInputGump::TakeSize(int w, int h, const char* who, bool liftAboveDisplayBottom) {
  width = stride = w;
  height = h;
  x = 0;
  const int logical = LogicalScreenSize().height, display = DisplayHeight();
  y = liftAboveDisplayBottom && logical >= display ? display - height - kUnicodeLineLift : logical - height;
  FrameBitmap* b = SetFrameBitmap(0, width, height);
  KSReport::trace("%s: %d bytes of pixelFrameMemory at address %p\n", who, static_cast<int>(width * height * 2),
                  static_cast<void*>(b));
  return b;
}

void CInputGump::Redraw(const std::string& line, int hue, int font) {
  BringToFront(true);
  const std::string text = WithFrameCounter(line);
  int32_t w = 0, h = 0, baseline = 0;
  gumpsvc::Get().calcInfo(font, text.c_str(), &w, &h, &baseline);
  FrameBitmap* b = TakeSize(std::max<int32_t>(w, 2), std::max<int32_t>(h, 1), "CInputGump::Redraw", false);
  if (!b) return;
  gumpsvc::Get().drawString(0, baseline, font, hue, text.c_str(), FrameBitmapTarget(b), ScreenRect{0, 0, width, height});
}

void CInputGump::RedrawUnicode(const std::u16string& line, int hue) {
  BringToFront(true);
  const gumpsvc::UnicodeTextScope speechFont(Config().barkFontNumber);
  int32_t w = 0, h = 0;
  gumpsvc::Get().unicodeCalcInfoWrap(line.c_str(), kUnwrapped, &w, &h);
  FrameBitmap* b = TakeSize(std::max<int32_t>(w, 0) + kOutline, std::max<int32_t>(h, 0) + kOutline,
                          "CInputGump::RedrawUnicode", true);
  if (!b) return;
  uint16_t colour = gumpsvc::HueColour(hue, 30);
  if (!colour) colour = 0x7FFF;
  gumpsvc::Get().unicodeDraw(line.c_str(), 1, 1, colour, FrameBitmapTarget(b), ScreenRect{0, 0, width, height});
  DrawBarkOutline(b->pixels, b->width, b->height, kOutlineColour);
}

// The typed line, its mode's hue and font, its caret and the frame counter are painted into the
// bitmap by Redraw, and the place follows the game area there too: nothing is read at drawing
// time that the gump's own stamp does not hold.
bool CInputGump::AddDrawStamp(DrawStamp& stamp) {
  if (!IsExactly<CInputGump>(*this)) return false;  // a derived class draws its own way
  return AddBaseDrawStamp(stamp);
}

void CInputGump::HandleLButtonDown(int, int) { MouseManager::SetCapture(nullptr); }
void CInputGump::HandleLButtonUp(int, int) { MouseManager::SetCapture(nullptr); }
void CInputGump::HandleRButtonDown(int, int) { MouseManager::SetCapture(nullptr); }
void CInputGump::HandleRButtonUp(int, int) { MouseManager::SetCapture(nullptr); }
