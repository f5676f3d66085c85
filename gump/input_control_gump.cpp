#include "gump/input_control_gump.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "gump/background_painters.h"
#include "gump/control_bitmap.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"

namespace {

constexpr int kFocusedArt = 2444;
constexpr int kUnfocusedArt = 2443;

CInputControlGump* g_pendingPick = nullptr;

// 8-bit measuring in a bitmap font.
struct FontMetrics : CInputControlGump::Editor::Metrics {
  const CInputControlGump* c;
  explicit FontMetrics(const CInputControlGump* control) : c(control) {}
  bool HasGlyph(char ch) const override { return gumpsvc::Get().hasGlyph(c->font, static_cast<unsigned char>(ch)); }
  int WidthN(int n, const char* t) const override { return gumpsvc::Get().stringWidthN(c->font, n, t); }
  int CountFit(const char* t, int w) const override { return gumpsvc::Get().countFit(c->font, t, w); }
  bool FitsWithCaret(const char* t) const override {
    const std::string s = std::string(t) + "_";
    int32_t w = 0, h = 0, base = 0;
    if (c->editor.wrapped) {
      gumpsvc::Get().calcInfoWrap(c->font, s.c_str(), c->width - 6, &w, &h);
      return h < c->height;
    }
    gumpsvc::Get().calcInfo(c->font, s.c_str(), &w, &h, &base);
    return w < c->width - 6;
  }
};

struct UnicodeMetrics : CUnicodeInputControlGump::Editor::Metrics {
  const CUnicodeInputControlGump* c;
  explicit UnicodeMetrics(const CUnicodeInputControlGump* control) : c(control) {}
  bool HasGlyph(char16_t ch) const override { return gumpsvc::Get().unicodeHasGlyph(ch); }
  int WidthN(int n, const char16_t* t) const override { return gumpsvc::Get().unicodeWidthN(n, t); }
  int CountFit(const char16_t* t, int w) const override {
    int n = 0;
    while (t[n] && gumpsvc::Get().unicodeWidthN(n + 1, t) <= w) ++n;
    return n;
  }
  bool FitsWithCaret(const char16_t* t) const override {
    std::u16string s(t);
    s += u'_';
    return gumpsvc::Get().unicodeWidth(s.c_str()) < c->width - 6;
  }
};

FrameBitmap* EnsureBitmap(CGump* g) {
  FrameBitmap* b = g->FrameAt(0);
  if (!b || b->width != std::max(g->width, 1) || b->height != std::max(g->height, 1))
    b = g->SetFrameBitmap(0, g->width, g->height);
  return b;
}

void ClearBitmap(FrameBitmap* b) {
  std::fill_n(b->pixels, static_cast<std::size_t>(b->width) * b->height, uint16_t{0});
}

int ChooseArt(int active, int activeArt, int hovered, int hoverArt, bool empty, int emptyArt, int readOnly,
              int readOnlyArt, int art) {
  if (active && activeArt) return activeArt;
  if (hovered && hoverArt) return hoverArt;
  if (empty && emptyArt) return emptyArt;
  if (readOnly) return readOnlyArt;
  return art;
}

// The common press handling: owner raised and told, the focus taken, the click machine pressed.
template <typename Control, typename Place>
void PressControl(Control* c, int x, int y, Place placeCaret) {
  if (c->parent) {
    c->parent->BringToFront(false);
    c->parent->HandleChildSelect(c);
  }
  if (c->focusable && !c->editor.readOnly) {
    CGumpManager::ReleaseFocus();
    CGumpManager::SetFocus(c);
    placeCaret(x - 1);
    c->Redraw();
  } else if (c->editor.kind == 2 && !c->editor.readOnly && c->parent) {
    c->parent->HandleChoiceClick(c);
  }
  c->pressed = 1;
  c->clicks.Press(x, y);
  c->pressX = x;
  c->pressY = y;
}

template <typename Control, typename Pick>
void ReleaseControl(Control* c, Pick onDoubleClick) {
  c->pressed = 0;
  const ClickMachine::Event e = c->clicks.Release();
  if (e == ClickMachine::Event::HeldRelease) {
    c->held = 0;
    MouseManager::SetCapture(nullptr);
    return;
  }
  if (e == ClickMachine::Event::DoubleClick) {
    onDoubleClick();
    if (c->parent) c->parent->HandleChildActivate(c);
  }
  MouseManager::SetCapture(nullptr);
}

template <typename Control>
void TickControl(Control* c) {
  if (c->clicks.Tick() == ClickMachine::Event::Held) c->held = 1;
}

template <typename Control, typename Editor>
void NotifyKey(Control* c, typename Editor::Result r) {
  using R = typename Editor::Result;
  CGump* owner = c->parent;
  switch (r) {
    case R::Tab:
      if (owner) owner->HandleTab();
      break;
    case R::Accept:
      if (owner) owner->HandleAccept();
      break;
    case R::Cancel:
      if (owner) owner->HandleCancel();
      break;
    case R::Moved:
      c->Redraw();
      break;
    case R::Changed:
      c->Redraw();
      if (owner) owner->HandleChildNotify(c);
      break;
    default:
      break;
  }
}

}  // namespace

CInputControlGump*& PendingPickControl() { return g_pendingPick; }

// ---- CInputControlGump

CInputControlGump::CInputControlGump(int x_, int y_, CGump*, int backgroundArt, int readOnlyArt_, int kind,
                                     int maximum, int font_, int hue_, bool focusable_, bool centred_, int width_)
    : CGump(x_, y_, nullptr, nullptr, 1, 0, 0) {
  debugName = "InputControl gump";
  artId = backgroundArt;
  readOnlyArt = readOnlyArt_;
  int32_t aw = 0, ah = 0;
  gumpsvc::Get().gumpSize(backgroundArt, aw, ah);
  width = width_ ? width_ : aw;
  height = ah + 1;
  barBackground = width_ ? 1 : 0;
  stride = width;
  font = static_cast<uint16_t>(font_);
  hue = static_cast<uint16_t>(hue_);
  focusable = focusable_;
  centred = centred_;
  editor.Init(kind, maximum);
  editor.scrollWidth = width - 12;
  Redraw();
}

CInputControlGump::CInputControlGump(int x_, int y_, CGump*, Size size, int kind, int maximum, int font_, int hue_,
                                     bool focusable_, bool centred_, bool bar)
    : CGump(x_, y_, nullptr, nullptr, 1, size.width, size.height) {
  debugName = "InputControl gump";
  artId = -1;
  stride = width;
  noBackground = 1;
  barBackground = bar;
  font = static_cast<uint16_t>(font_);
  hue = static_cast<uint16_t>(hue_);
  focusable = focusable_;
  centred = centred_;
  editor.Init(kind, maximum);
  editor.scrollWidth = width - 12;
  Redraw();
}

CInputControlGump::~CInputControlGump() {
  if (g_pendingPick == this) g_pendingPick = nullptr;
  if (CGumpManager::Focus() == this) CGumpManager::Focus() = nullptr;
}

bool CInputControlGump::Focused() const { return CGumpManager::Focus() == this; }

void CInputControlGump::SetText(const char* text) {
  editor.SetText(text);
  Redraw();
}

int CInputControlGump::TextHue() const { return hue; }

void CInputControlGump::PaintBackground(FrameBitmap* b) {
  ClearBitmap(b);
  chosenArt_ = ChooseArt(active, activeArt, hovered, hoverArt, editor.Length() == 0, emptyArt, editor.readOnly,
                         readOnlyArt, artId);
  if (noBackground) return;
  if (barBackground) {
    DrawThreePieceBar(chosenArt_, b);
  } else {
    gumpsvc::Get().drawGump(gumpsvc::SpanCopy, chosenArt_, {0, 0, b->width, b->height}, 0, 0, gumpsvc::BitmapTarget(b));
  }
}

void CInputControlGump::Redraw() {
  FrameBitmap* b = EnsureBitmap(this);
  editor.scrollWidth = width - 12;
  PaintBackground(b);
  DrawTextAndCaret(TextHue());
}

void CInputControlGump::DrawTextAndCaret(int textHue) {
  FrameBitmap* b = FrameAt(0);
  const gumpsvc::Services& s = gumpsvc::Get();
  const gumpsvc::Target t = gumpsvc::BitmapTarget(b);
  int32_t sw = 0, sh = 0, base = 0;
  s.calcInfo(font, "Aq", &sw, &sh, &base);
  const int tx = leftMargin, ty = topMargin + base;
  const ScreenRect clip{leftMargin, topMargin, b->width - leftMargin, b->height - topMargin};
  const bool focused = Focused();
  char numberText[16];
  std::snprintf(numberText, sizeof numberText, "%d", editor.number);
  const std::string stars(static_cast<std::size_t>(editor.Length()), '*');
  const char* shown = editor.kind == 1 ? numberText : masked ? stars.c_str() : editor.text;
  const int shownLen = static_cast<int>(std::strlen(shown));
  const int fv = std::min(editor.firstVisible, shownLen);
  const int32_t shownWidth = s.stringWidthN(font, shownLen, shown);
  int caretX = -1, caretY = ty + 2;
  if (focused) {
    if (editor.wrapped && editor.kind != 1 && !masked) {
      s.drawStringWrap(tx, topMargin, font, textHue, shown, width - 2 * leftMargin, t, clip);
      // The caret follows the last line of the text before it.
      const std::string before(shown, shown + std::min(editor.caret, shownLen));
      int32_t w = 0, h = 0;
      s.calcInfoWrap(font, before.c_str(), width - 2 * leftMargin, &w, &h);
      const int lineH = sh + 2;
      const int lines = std::max(1, h / std::max(lineH, 1));
      std::size_t lastBreak = before.size();
      int line = 1;
      for (std::size_t i = 0; i < before.size() && line < lines; ++i)
        if (before[i] == ' ' && s.stringWidthN(font, static_cast<int>(i), before.c_str()) > (width - 2 * leftMargin) * line) {
          lastBreak = i + 1;
          ++line;
        }
      const char* last = lastBreak < before.size() ? before.c_str() + lastBreak : before.c_str();
      caretX = tx + s.stringWidthN(font, static_cast<int>(std::strlen(last)), last);
      caretY = ty + (lines - 1) * lineH + 2;
    } else {
      s.drawString(tx, ty, font, textHue, shown + fv, t, clip);
      caretX = tx + s.stringWidthN(font, std::max(0, std::min(editor.caret, shownLen) - fv), shown + fv);
    }
  } else if (editor.kind == 1) {
    s.drawString(centred ? (width - shownWidth) / 2 : tx, ty, font, textHue, centred ? shown : shown + fv, t, clip);
  } else if (centred) {
    const bool fits = editor.readOnly ? shownWidth < width - 2 * leftMargin : shownWidth + 2 * leftMargin < width;
    s.drawString(fits ? (width - shownWidth) / 2 : tx, ty, font, textHue, shown, t, clip);
    if (!editor.readOnly) {
      const ScreenRect all{0, 0, b->width, b->height};
      if (chosenArt_ == 2445) {
        s.drawGump(gumpsvc::SpanCopyTransparent, 2437, all, width - leftMargin - 11, topMargin + 2, t);
      } else if (chosenArt_ == 2446) {
        s.drawGump(gumpsvc::SpanCopyTransparent, 2437, all, width - leftMargin - 15, topMargin + 2, t);
      } else {
        s.drawGump(gumpsvc::SpanCopyTransparent, 5009, all, width - leftMargin - 9, 1, t);
      }
    }
  } else if (editor.wrapped && !masked) {
    s.drawStringWrap(tx, topMargin, font, textHue, shown, width - 2 * leftMargin, t, clip);
  } else {
    s.drawString(tx, ty, font, textHue, shown + fv, t, clip);
  }
  if (focused && caretX >= 0) s.drawString(caretX, caretY, font, 902, "_", t, {0, 0, b->width, b->height});
}

void CInputControlGump::OnFocusLost() {
  if (artId == kFocusedArt) artId = kUnfocusedArt;
  Redraw();
}

void CInputControlGump::Draw(const ScreenRect& dirty) { DrawControlBitmap(this, dirty); }
int CInputControlGump::HitTest(int px, int py) { return HitTestBitmapRect(this, px, py); }

void CInputControlGump::HandleLButtonDown(int px, int py) {
  PressControl(this, px, py, [this](int cx) {
    FontMetrics m(this);
    const std::string stars(static_cast<std::size_t>(editor.Length()), '*');
    editor.PlaceCaret(cx, m, masked ? stars.c_str() : editor.text);
  });
}

void CInputControlGump::HandleLButtonUp(int, int) {
  ReleaseControl(this, [this] {
    if (!pickAPlayer) return;
    if (gumpsvc::Get().targetingActive && gumpsvc::Get().targetingActive()) return;
    gumpsvc::Get().systemMessage(0, 3, "Select a player.");
    g_pendingPick = this;
    if (gumpsvc::Get().beginPickPlayer) gumpsvc::Get().beginPickPlayer();
  });
}

void CInputControlGump::HandleRButtonUp(int px, int py) {
  MouseManager::SetCapture(nullptr);
  if (parent) parent->HandleRButtonUp(px, py);
}

void CInputControlGump::HandleMouseMove(int, int) {
  ResetCursor(0);
  if (!hovered) {
    hovered = 1;
    if (hoverArt) Redraw();
  }
}

void CInputControlGump::HandleMouseMoveAway() {
  hovered = 0;
  if (hoverArt) Redraw();
}

void CInputControlGump::HandleMouseTick() { TickControl(this); }

void CInputControlGump::HandleKey(int key) {
  FontMetrics m(this);
  NotifyKey<CInputControlGump, Editor>(this, editor.Key(key, m));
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
  FrameBitmap* b = EnsureBitmap(this);
  editor.scrollWidth = width - 12;
  ClearBitmap(b);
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

void CFramedInputControlGump::HandleMouseMove(int, int) {
  ResetCursor(0);
  if (!hovered) {
    hovered = 1;
    if (hoverArt || hoverHue) Redraw();
  }
}

void CFramedInputControlGump::HandleMouseMoveAway() {
  hovered = 0;
  if (hoverArt || hoverHue) Redraw();
}

// ---- CUnicodeInputControlGump

CUnicodeInputControlGump::CUnicodeInputControlGump(int x_, int y_, CGump*, int backgroundArt, int readOnlyArt_,
                                                   int kind, int maximum, int font_, int hue, bool focusable_,
                                                   bool centred_, int width_)
    : CGump(x_, y_, nullptr, nullptr, 1, 0, 0) {
  debugName = "UnicodeInputControl gump";
  artId = backgroundArt;
  readOnlyArt = readOnlyArt_;
  int32_t aw = 0, ah = 0;
  gumpsvc::Get().gumpSize(backgroundArt, aw, ah);
  width = width_ ? width_ : aw;
  height = ah + 1;
  barBackground = width_ ? 1 : 0;
  stride = width;
  font = static_cast<uint16_t>(font_);
  colour = gumpsvc::HueColour(hue, 1);
  focusable = focusable_;
  centred = centred_;
  editor.Init(kind, maximum);
  Redraw();
}

CUnicodeInputControlGump::CUnicodeInputControlGump(int x_, int y_, CGump*, CInputControlGump::Size size, int kind,
                                                   int maximum, int font_, int hue, bool focusable_, bool centred_,
                                                   bool bar)
    : CGump(x_, y_, nullptr, nullptr, 1, size.width, size.height) {
  debugName = "UnicodeInputControl gump";
  artId = -1;
  stride = width;
  noBackground = 1;
  barBackground = bar;
  font = static_cast<uint16_t>(font_);
  colour = gumpsvc::HueColour(hue, 1);
  focusable = focusable_;
  centred = centred_;
  editor.Init(kind, maximum);
  Redraw();
}

bool CUnicodeInputControlGump::Focused() const { return CGumpManager::Focus() == this; }

void CUnicodeInputControlGump::SetText(const char16_t* text) {
  editor.SetText(text);
  Redraw();
}

void CUnicodeInputControlGump::Redraw() {
  FrameBitmap* b = EnsureBitmap(this);
  editor.scrollWidth = width - 12;
  ClearBitmap(b);
  const int art = ChooseArt(active, activeArt, hovered, hoverArt, editor.Length() == 0, emptyArt, editor.readOnly,
                            readOnlyArt, artId);
  const gumpsvc::Target t = gumpsvc::BitmapTarget(b);
  if (!noBackground) {
    if (barBackground) {
      DrawThreePieceBar(art, b);
    } else {
      gumpsvc::Get().drawGump(gumpsvc::SpanCopy, art, {0, 0, b->width, b->height}, 0, 0, t);
    }
  }
  const ScreenRect clip{leftMargin, topMargin, b->width - leftMargin, b->height - topMargin};
  std::u16string shown;
  if (editor.kind == 1) {
    for (char c : std::to_string(editor.number)) shown.push_back(static_cast<char16_t>(c));
  } else if (masked) {
    shown.assign(static_cast<std::size_t>(editor.Length()), u'*');
  } else {
    shown = editor.text;
  }
  const int fv = std::min<int>(editor.firstVisible, static_cast<int>(shown.size()));
  const bool focused = Focused();
  const int w = gumpsvc::Get().unicodeWidth(shown.c_str());
  int tx = leftMargin;
  if (!focused && centred && w < width - 2 * leftMargin) tx = (width - w) / 2;
  gumpsvc::Get().unicodeDraw(shown.c_str() + (focused || !centred ? fv : 0), tx, topMargin, colour, t, clip);
  if (focused) {
    const int cx = leftMargin + gumpsvc::Get().unicodeWidthN(std::max(0, editor.caret - fv), shown.c_str() + fv);
    const uint16_t caretColour = editor.kind == 1 ? gumpsvc::HueColour(902, 1) : colour;
    gumpsvc::Get().unicodeDraw(u"_", cx, topMargin + 2, caretColour, t, {0, 0, b->width, b->height});
  }
}

void CUnicodeInputControlGump::OnFocusLost() {
  if (artId == kFocusedArt) artId = kUnfocusedArt;
  Redraw();
}

void CUnicodeInputControlGump::Draw(const ScreenRect& dirty) { DrawControlBitmap(this, dirty); }
int CUnicodeInputControlGump::HitTest(int px, int py) { return HitTestBitmapRect(this, px, py); }

void CUnicodeInputControlGump::HandleLButtonDown(int px, int py) {
  PressControl(this, px, py, [this](int cx) {
    UnicodeMetrics m(this);
    std::u16string stars(static_cast<std::size_t>(editor.Length()), u'*');
    editor.PlaceCaret(cx, m, masked ? stars.c_str() : editor.text);
  });
}

void CUnicodeInputControlGump::HandleLButtonUp(int, int) {
  ReleaseControl(this, [] {});
}

void CUnicodeInputControlGump::HandleRButtonUp(int px, int py) {
  MouseManager::SetCapture(nullptr);
  if (parent) parent->HandleRButtonUp(px, py);
}

void CUnicodeInputControlGump::HandleMouseMove(int, int) {
  ResetCursor(0);
  if (!hovered) {
    hovered = 1;
    if (hoverArt) Redraw();
  }
}

void CUnicodeInputControlGump::HandleMouseMoveAway() {
  hovered = 0;
  if (hoverArt) Redraw();
}

void CUnicodeInputControlGump::HandleMouseTick() { TickControl(this); }

void CUnicodeInputControlGump::HandleKey(int key) {
  UnicodeMetrics m(this);
  NotifyKey<CUnicodeInputControlGump, Editor>(this, editor.Key(key, m));
}
