#include "gump/input_control_gump.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gump/background_painters.h"
#include "gump/gump_services.h"

namespace {

CInputControlGump* g_pendingPick = nullptr;

}  // namespace

CInputControlGump*& PendingPickControl() { return g_pendingPick; }

// ---- CInputControlGump

CInputControlGump::CInputControlGump(int x_, int y_, CGump*, int backgroundArt, int readOnlyArt_, int kind,
                                     int maximum, int font_, int hue_, bool focusable_, bool centred_, int width_)
    : InputControlBase(x_, y_, "InputControl gump", backgroundArt, readOnlyArt_, kind, maximum, font_, focusable_,
                       centred_, width_),
      hue(static_cast<uint16_t>(hue_)) {
  Redraw();
}

CInputControlGump::CInputControlGump(int x_, int y_, CGump*, Size size, int kind, int maximum, int font_, int hue_,
                                     bool focusable_, bool centred_, bool bar)
    : InputControlBase(x_, y_, "InputControl gump", size, kind, maximum, font_, focusable_, centred_, bar),
      hue(static_cast<uint16_t>(hue_)) {
  Redraw();
}

CInputControlGump::~CInputControlGump() {
  if (g_pendingPick == this) g_pendingPick = nullptr;
}

bool CInputControlGump::HasGlyph(char ch) const {
  return gumpsvc::Get().hasGlyph(font, static_cast<unsigned char>(ch));
}
int CInputControlGump::WidthN(int n, const char* text) const { return gumpsvc::Get().stringWidthN(font, n, text); }
int CInputControlGump::CountFit(const char* text, int w) const { return gumpsvc::Get().countFit(font, text, w); }

int CInputControlGump::LineWidth(const char* text) const {
  int32_t w = 0, h = 0, base = 0;
  gumpsvc::Get().calcInfo(font, text, &w, &h, &base);
  return w;
}

bool CInputControlGump::WrappedHeight(const char* text, int wrapWidth, int& height) const {
  int32_t w = 0, h = 0;
  gumpsvc::Get().calcInfoWrap(font, text, wrapWidth, &w, &h);
  height = h;
  return true;
}

// The baseline row of the font, from its sample "Aq", below the top margin.
int CInputControlGump::TextY() const {
  int32_t w = 0, h = 0, base = 0;
  gumpsvc::Get().calcInfo(font, "Aq", &w, &h, &base);
  return topMargin + base;
}

void CInputControlGump::DrawLine(const char* text, int x, int y, int ink, const gumpsvc::Target& t,
                                 const ScreenRect& clip) const {
  gumpsvc::Get().drawString(x, y, font, ink, text, t, clip);
}

void CInputControlGump::DrawCaret(int x, int y, int, const gumpsvc::Target& t, const ScreenRect& clip) const {
  gumpsvc::Get().drawString(x, y, font, 902, "_", t, clip);
}

bool CInputControlGump::DrawWrapped(const char* shown, int caretAt, int ink, const gumpsvc::Target& t,
                                    const ScreenRect& clip, CaretSpot& caret) const {
  const gumpsvc::Services& s = gumpsvc::Get();
  const int wrapWidth = width - 2 * leftMargin;
  s.drawStringWrap(leftMargin, topMargin, font, ink, shown, wrapWidth, t, clip);
  if (caretAt < 0) return true;
  // The caret follows the last line of the text before it.
  const std::string before(shown, shown + caretAt);
  int32_t w = 0, h = 0, sw = 0, sh = 0, base = 0;
  s.calcInfoWrap(font, before.c_str(), wrapWidth, &w, &h);
  s.calcInfo(font, "Aq", &sw, &sh, &base);
  const int lineH = sh + 2;
  const int lines = std::max(1, h / std::max(lineH, 1));
  std::size_t lastBreak = before.size();
  int line = 1;
  for (std::size_t i = 0; i < before.size() && line < lines; ++i)
    if (before[i] == ' ' && s.stringWidthN(font, static_cast<int>(i), before.c_str()) > wrapWidth * line) {
      lastBreak = i + 1;
      ++line;
    }
  const char* last = lastBreak < before.size() ? before.c_str() + lastBreak : before.c_str();
  caret.x = leftMargin + s.stringWidthN(font, static_cast<int>(std::strlen(last)), last);
  caret.y = TextY() + (lines - 1) * lineH + 2;
  return true;
}

void CInputControlGump::OnDoubleClick() {
  if (!pickAPlayer) return;
  if (gumpsvc::Get().targetingActive && gumpsvc::Get().targetingActive()) return;
  gumpsvc::Get().systemMessage(0, 3, "Select a player.");
  g_pendingPick = this;
  if (gumpsvc::Get().beginPickPlayer) gumpsvc::Get().beginPickPlayer();
}

void OnPickPlayerTarget(uint32_t serial, bool isMobile) {
  CInputControlGump* c = g_pendingPick;
  if (c && isMobile && PointerRegistry::Instance().Contains(c)) {
    c->editor.number = static_cast<int32_t>(serial);
    c->SetText("(mobile)");
    if (c->parent) c->parent->HandleChildNotify(c);
    // The name request 0x98 for the mobile.
    std::vector<uint8_t> p{0x98, 0x00, 0x07, static_cast<uint8_t>(serial >> 24), static_cast<uint8_t>(serial >> 16),
                           static_cast<uint8_t>(serial >> 8), static_cast<uint8_t>(serial)};
    gumpsvc::Get().sendPacket(p);
  } else {
    gumpsvc::Get().systemMessage(0, 3, "Not a mobile.");
  }
  g_pendingPick = nullptr;
  if (gumpsvc::Get().endTargeting) gumpsvc::Get().endTargeting();
}

// ---- CFramedInputControlGump

CFramedInputControlGump::CFramedInputControlGump(int x_, int y_, CGump* owner, Size size, int kind, int maximum,
                                                 int font_, int hue_, bool focusable_, bool centred_, bool bar)
    : CInputControlGump(x_, y_, owner, size, kind, maximum, font_, hue_, focusable_, centred_, bar) {
  Redraw();
}

void CFramedInputControlGump::Redraw() {
  FrameBitmap* b = PrepareBitmap();
  DrawFrameBitmap(3000, b, false);
  int textHue = hue;
  if (hovered && hoverHue) textHue = hoverHue;
  if (active && activeHue) textHue = activeHue;
  DrawTextAndCaret(textHue);
  if (iconArt != -1) {
    int32_t iw = 0, ih = 0;
    gumpsvc::Get().gumpSize(iconArt, iw, ih);
    gumpsvc::Get().drawGump(gumpsvc::SpanCopyTransparent, iconArt, {0, 0, b->width, b->height}, width - iw - 3, 2,
                            gumpsvc::BitmapTarget(b));
  }
}

// ---- CUnicodeInputControlGump

CUnicodeInputControlGump::CUnicodeInputControlGump(int x_, int y_, CGump*, int backgroundArt, int readOnlyArt_,
                                                   int kind, int maximum, int font_, int hue, bool focusable_,
                                                   bool centred_, int width_)
    : InputControlBase(x_, y_, "UnicodeInputControl gump", backgroundArt, readOnlyArt_, kind, maximum, font_,
                       focusable_, centred_, width_),
      colour(gumpsvc::HueColour(hue, 1)) {
  Redraw();
}

CUnicodeInputControlGump::CUnicodeInputControlGump(int x_, int y_, CGump*, Size size, int kind, int maximum,
                                                   int font_, int hue, bool focusable_, bool centred_, bool bar)
    : InputControlBase(x_, y_, "UnicodeInputControl gump", size, kind, maximum, font_, focusable_, centred_, bar),
      colour(gumpsvc::HueColour(hue, 1)) {
  Redraw();
}

bool CUnicodeInputControlGump::HasGlyph(char16_t ch) const { return gumpsvc::Get().unicodeHasGlyph(ch); }
int CUnicodeInputControlGump::WidthN(int n, const char16_t* text) const {
  return gumpsvc::Get().unicodeWidthN(n, text);
}
int CUnicodeInputControlGump::LineWidth(const char16_t* text) const { return gumpsvc::Get().unicodeWidth(text); }

int CUnicodeInputControlGump::CountFit(const char16_t* text, int w) const {
  int n = 0;
  while (text[n] && gumpsvc::Get().unicodeWidthN(n + 1, text) <= w) ++n;
  return n;
}

void CUnicodeInputControlGump::DrawLine(const char16_t* text, int x, int y, int ink, const gumpsvc::Target& t,
                                        const ScreenRect& clip) const {
  gumpsvc::Get().unicodeDraw(text, x, y, static_cast<uint16_t>(ink), t, clip);
}

void CUnicodeInputControlGump::DrawCaret(int x, int y, int ink, const gumpsvc::Target& t,
                                         const ScreenRect& clip) const {
  const uint16_t caretColour = editor.kind == 1 ? gumpsvc::HueColour(902, 1) : static_cast<uint16_t>(ink);
  gumpsvc::Get().unicodeDraw(u"_", x, y, caretColour, t, clip);
}
