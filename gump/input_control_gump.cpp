/*
 * Gives the text fields their measuring and drawing, and runs the pick-a-player exchange. The
 * bitmap-font overrides forward to the gumpsvc services with the control's own font number, while
 * the Unicode ones first switch the current font for the length of the call. Each constructor ends
 * by drawing the control. A pick starts with a double click, which stores the field in
 * g_pendingPick and asks for a target. OnPickPlayerTarget then fills that field, sends the name
 * request and hands the field on to NameWaitingControl.
 */
#include "gump/input_control_gump.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gump/background_painters.h"
#include "gump/gump_services.h"

namespace {

// Not an owner: set by a double click, and set back to null by the target's answer or by the
// field's own destructor.
CInputControlGump* g_pendingPick = nullptr;

// The baseline row of a bitmap font, from its sample "Aq", below the top margin.
int BaselineY(int font, int topMargin) {
  // The fixed sample, with its tall letter and its descender, keeps the row the same whatever the
  // field holds. With a top margin of 3 and a baseline of 12 the text sits on row 15.
  int32_t w = 0, h = 0, base = 0;
  gumpsvc::Get().calcInfo(font, "Aq", &w, &h, &base);
  return topMargin + base;
}

// The Unicode input controls measure and draw in Unicode font 1.
constexpr int kUnicodeInputFont = 1;

}  // namespace

CInputControlGump*& PendingPickControl() { return g_pendingPick; }

// ---- CInputControlGump

CInputControlGump::CInputControlGump(int x_, int y_, CGump*, int backgroundArt, int readOnlyArt_, int kind,
                                     int maximum, int font_, int hue_, bool focusable_, bool centred_, int width_)
    : InputControlBase(x_, y_, "InputControl gump", backgroundArt, readOnlyArt_, kind, maximum, font_, focusable_,
                       centred_, width_),
      hue(static_cast<uint16_t>(hue_)) {
  // Drawn here and not left to the base constructor, since virtual calls made there could not
  // reach this class's font overrides.
  Redraw();
}

CInputControlGump::CInputControlGump(int x_, int y_, CGump*, Size size, int kind, int maximum, int font_, int hue_,
                                     bool focusable_, bool centred_, bool bar)
    : InputControlBase(x_, y_, "InputControl gump", size, kind, maximum, font_, focusable_, centred_, bar),
      hue(static_cast<uint16_t>(hue_)) {
  Redraw();
}

CInputControlGump::~CInputControlGump() {
  // Only the field being waited for clears the pointer, so destroying another field leaves a
  // running pick alone.
  if (g_pendingPick == this) g_pendingPick = nullptr;
}

bool CInputControlGump::HasGlyph(char ch) const {
  // A font that is not loaded (a damaged "fonts.mul") cannot say which characters it lacks: the
  // field takes them all, and can still be typed into, though it shows nothing.
  if (!gumpsvc::Get().fontLoaded(font)) return true;
  // Plain char may be signed: without the cast, byte 0xE9 could arrive as -23 instead of glyph
  // 233.
  return gumpsvc::Get().hasGlyph(font, static_cast<unsigned char>(ch));
}
int CInputControlGump::WidthN(int n, const char* text) const { return gumpsvc::Get().stringWidthN(font, n, text); }
int CInputControlGump::CountFit(const char* text, int w) const { return gumpsvc::Get().countFit(font, text, w); }

int CInputControlGump::LineWidth(const char* text) const {
  int32_t w = 0, h = 0, base = 0;
  gumpsvc::Get().calcInfo(font, text, &w, &h, &base);
  return w;
}

int CInputControlGump::TextY() const { return BaselineY(font, topMargin); }

void CInputControlGump::DrawLine(const char* text, int x, int y, int ink, const gumpsvc::Target& t,
                                 const ScreenRect& clip) const {
  gumpsvc::Get().drawString(x, y, font, ink, text, t, clip);
}

// The ink passed in is left unnamed, so a hover or active hue does not tint the caret.
void CInputControlGump::DrawCaret(int x, int y, int, const gumpsvc::Target& t, const ScreenRect& clip) const {
  gumpsvc::Get().drawString(x, y, font, 902, "_", t, clip);
}

void CInputControlGump::DrawCutLine(const char* text, int x, int ink, const gumpsvc::Target& t,
                                    const ScreenRect& clip) const {
  gumpsvc::Get().drawStringEllips(x, TextY(), font, ink, text, t, clip);
}

int CInputControlGump::WrappedHeight(const char* text, int wrapWidth) const {
  int32_t w = 0, h = 0;
  gumpsvc::Get().calcInfoWrap(font, text, wrapWidth, &w, &h);
  return h;
}

void CInputControlGump::DrawWrapped(const char* text, int x, int top, int wrapWidth, int ink,
                                    const gumpsvc::Target& t, const ScreenRect& clip) const {
  gumpsvc::Get().drawStringWrap(x, top, font, ink, text, wrapWidth, t, clip);
}

void CInputControlGump::WrapEndXY(int n, const char* text, int wrapWidth, int& x, int& y) const {
  // The service writes through int32_t pointers, hence the locals; starting at zero, they give the
  // caller defined values in any case.
  int32_t px = 0, py = 0;
  gumpsvc::Get().wrapEndXY(font, n, text, wrapWidth, &px, &py);
  x = px;
  y = py;
}

int CInputControlGump::FitInBox(const char* text, int wrapWidth, int boxWidth, int boxHeight) const {
  return gumpsvc::Get().fitInBox(font, text, wrapWidth, boxWidth, boxHeight);
}

void CInputControlGump::OnDoubleClick() {
  if (!pickAPlayer) return;
  // While another target is being asked for, the double click does nothing, and a field already
  // waiting keeps its place.
  if (gumpsvc::Get().targetingActive && gumpsvc::Get().targetingActive()) return;
  gumpsvc::Get().systemMessage(0, 3, "Select a player.");
  // Stored before the request goes out, so that the answer finds its field however soon it comes.
  // A later pick from another field replaces this one.
  g_pendingPick = this;
  if (gumpsvc::Get().beginPickPlayer) gumpsvc::Get().beginPickPlayer();
}

CInputControlGump*& NameWaitingControl() {
  static CInputControlGump* c = nullptr;
  return c;
}

void OnPickPlayerTarget(uint32_t serial, bool isMobile) {
  CInputControlGump* c = g_pendingPick;
  // The field may have gone while the player was choosing, so the registry is asked before the
  // pointer is used. A missing field ends in the same message as a target that is not a mobile.
  if (c && isMobile && PointerRegistry::Instance().Contains(c)) {
    // The serial lives in the editor's number while the text shows only a placeholder. Both are
    // set before the parent is notified, so its handler already sees the new values.
    c->editor.number = static_cast<int32_t>(serial);
    c->SetText("(mobile)");
    if (c->parent) c->parent->HandleChildNotify(c);
    // The name request 0x98 for the mobile.
    std::vector<uint8_t> p{0x98, 0x00, 0x07, static_cast<uint8_t>(serial >> 24), static_cast<uint8_t>(serial >> 16),
                           static_cast<uint8_t>(serial >> 8), static_cast<uint8_t>(serial)};
    // Seven bytes: the id, the length as 00 07, then the serial with its high byte first, so
    // 0x00012345 goes out as 00 01 23 45.
    gumpsvc::Get().sendPacket(p);
    NameWaitingControl() = c;
  } else {
    gumpsvc::Get().systemMessage(0, 3, "Not a mobile.");
  }
  // Either outcome uses up the pick: after a wrong target the player has to double click the field
  // again.
  g_pendingPick = nullptr;
  if (gumpsvc::Get().endTargeting) gumpsvc::Get().endTargeting();
}

// ---- CFramedInputControlGump

CFramedInputControlGump::CFramedInputControlGump(int x_, int y_, CGump* owner, Size size, int kind, int maximum,
                                                 int font_, int hue_, bool focusable_, bool centred_, bool bar)
    : CInputControlGump(x_, y_, owner, size, kind, maximum, font_, hue_, focusable_, centred_, bar) {
  // The base constructor has already drawn once, but with its own Redraw; this second call puts
  // the frame in.
  Redraw();
}

void CFramedInputControlGump::Redraw() {
  // The order is back to front: fresh bitmap, frame, text and caret, then the icon over them.
  FrameBitmap* b = PrepareBitmap();
  DrawFrameBitmap(3000, b, false);
  int textHue = hue;
  if (hovered && hoverHue) textHue = hoverHue;
  // Tested last, so active wins over hovered. A hue of 0 means no change: with hoverHue 50 and
  // activeHue 0, a field both hovered and active is drawn in 50.
  if (active && activeHue) textHue = activeHue;
  DrawTextAndCaret(textHue);
  if (iconArt != -1) {
    int32_t iw = 0, ih = 0;
    gumpsvc::Get().gumpSize(iconArt, iw, ih);
    // Leaves three pixels free at the right edge: in a control 200 wide, a 16-pixel icon starts at
    // 181 and ends before 197.
    gumpsvc::Get().drawGump(gumpsvc::SpanCopyTransparent, iconArt, {0, 0, b->width, b->height}, width - iw - 3, 2,
                            gumpsvc::BitmapTarget(b));
  }
}

// ---- CUnicodeInputControlGump

CUnicodeInputControlGump::CUnicodeInputControlGump(int x_, int y_, CGump*, int backgroundArt, int readOnlyArt_,
                                                   int kind, int maximum, int font_, int hue_, bool focusable_,
                                                   bool centred_, int width_)
    : InputControlBase(x_, y_, "UnicodeInputControl gump", backgroundArt, readOnlyArt_, kind, maximum, font_,
                       focusable_, centred_, width_),
      colour(gumpsvc::HueColour(hue_, 1)),
      hue(static_cast<uint16_t>(hue_)) {
  // The colour was worked out once from the hue in the initialiser list. Changing hue afterwards
  // alters only the cut line; the ordinary text follows colour.
  Redraw();
}

CUnicodeInputControlGump::CUnicodeInputControlGump(int x_, int y_, CGump*, Size size, int kind, int maximum,
                                                   int font_, int hue_, bool focusable_, bool centred_, bool bar)
    : InputControlBase(x_, y_, "UnicodeInputControl gump", size, kind, maximum, font_, focusable_, centred_, bar),
      colour(gumpsvc::HueColour(hue_, 1)),
      hue(static_cast<uint16_t>(hue_)) {
  Redraw();
}

// Every measure and drawing below runs in Unicode font 1; the font current before is put back.
bool CUnicodeInputControlGump::HasGlyph(char16_t ch) const {
  const gumpsvc::UnicodeTextScope inFont(kUnicodeInputFont);
  return gumpsvc::Get().unicodeHasGlyph(ch);
}

int CUnicodeInputControlGump::WidthN(int n, const char16_t* text) const {
  const gumpsvc::UnicodeTextScope inFont(kUnicodeInputFont);
  return gumpsvc::Get().unicodeWidthN(n, text);
}

int CUnicodeInputControlGump::LineWidth(const char16_t* text) const {
  const gumpsvc::UnicodeTextScope inFont(kUnicodeInputFont);
  return gumpsvc::Get().unicodeWidth(text);
}

int CUnicodeInputControlGump::CountFit(const char16_t* text, int w) const {
  const gumpsvc::UnicodeTextScope inFont(kUnicodeInputFont);
  // Measures ever longer prefixes from the start and stops at the first that is too wide. If one,
  // two and three characters take 6, 12 and 18 pixels, a width of 12 gives 2; empty text gives 0.
  int n = 0;
  while (text[n] && gumpsvc::Get().unicodeWidthN(n + 1, text) <= w) ++n;
  return n;
}

void CUnicodeInputControlGump::DrawLine(const char16_t* text, int x, int y, int ink, const gumpsvc::Target& t,
                                        const ScreenRect& clip) const {
  const gumpsvc::UnicodeTextScope inFont(kUnicodeInputFont);
  gumpsvc::Get().unicodeDraw(text, x, y, static_cast<uint16_t>(ink), t, clip);
}

void CUnicodeInputControlGump::DrawCaret(int x, int y, int ink, const gumpsvc::Target& t,
                                         const ScreenRect& clip) const {
  const gumpsvc::UnicodeTextScope inFont(kUnicodeInputFont);
  // The ink is already a colour, as TextInk returns it, so it passes straight through, while hue
  // 902 must first be turned into one.
  const uint16_t caretColour = editor.kind == 1 ? gumpsvc::HueColour(902, 1) : static_cast<uint16_t>(ink);
  gumpsvc::Get().unicodeDraw(u"_", x, y, caretColour, t, clip);
}

// The cut line is drawn by the control's bitmap font, on its baseline row, in the hue given.
void CUnicodeInputControlGump::DrawCutLine(const char16_t* text, int x, int, const gumpsvc::Target& t,
                                           const ScreenRect& clip) const {
  // The ink is ignored because it holds a colour and this call takes a hue. No Unicode font scope
  // is needed, as the bitmap font is named in the call.
  gumpsvc::Get().drawWideStringEllips(x, BaselineY(font, topMargin), font, hue, text, t, clip);
}

int CUnicodeInputControlGump::WrappedHeight(const char16_t* text, int wrapWidth) const {
  const gumpsvc::UnicodeTextScope inFont(kUnicodeInputFont);
  return gumpsvc::Get().unicodeWrapHeight(text, wrapWidth);
}

void CUnicodeInputControlGump::DrawWrapped(const char16_t* text, int x, int top, int wrapWidth, int ink,
                                           const gumpsvc::Target& t, const ScreenRect& clip) const {
  const gumpsvc::UnicodeTextScope inFont(kUnicodeInputFont);
  gumpsvc::Get().unicodeDrawWrap(text, wrapWidth, x, top, static_cast<uint16_t>(ink), t, clip);
}

void CUnicodeInputControlGump::WrapEndXY(int n, const char16_t* text, int wrapWidth, int& x, int& y) const {
  const gumpsvc::UnicodeTextScope inFont(kUnicodeInputFont);
  int32_t px = 0, py = 0;
  gumpsvc::Get().unicodeWrapEndXY(n, text, wrapWidth, &px, &py);
  x = px;
  y = py;
}

int CUnicodeInputControlGump::FitInBox(const char16_t* text, int wrapWidth, int boxWidth, int boxHeight) const {
  const gumpsvc::UnicodeTextScope inFont(kUnicodeInputFont);
  return gumpsvc::Get().unicodeFitInBox(text, wrapWidth, boxWidth, boxHeight);
}
