/*
 * Runs the scroll window from the constructor to the destructor, which sends a changed body back.
 * Layout paints the frame afresh from title, body, footer, scroll and caret, so each handler that
 * changes one of these calls it afterwards, while Draw only shows the finished frame. Layout may
 * also correct scroll, and it computes the scrollRange that HandleScroll uses to turn a thumb
 * position into pixels. A mouse release takes the focus and sets editing, HandleKey then changes
 * the text, and losing the focus ends the editing through EndEdit.
 */
#include "windows/profile_gump.h"

#include <algorithm>

#include "core/config.h"
#include "gump/background_painters.h"
#include "gump/button_callbacks.h"
#include "gump/button_gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "gump/shared_callbacks.h"
#include "gump/thumb_gump.h"
#include "net/window_packets.h"
#include "windows/item_actions.h"
#include "windows/window_frames.h"
#include "world/player_object.h"

namespace {

constexpr int kBackgroundArt = 2080, kMinimisedArt = 2516, kMinimiseArt = 2093, kResizeArt = 2094, kResizeHoverArt = 2095;
constexpr int kThumbArt = 31;
constexpr int kUnicodeFont = 1;
constexpr uint16_t kTitleInk = 0x0860;
constexpr int kKeyBackspace = 8, kKeyTab = 9, kKeyEnter = 13, kKeyEscape = 27;
// These keys lie within 0xE000 to 0xE0FF, a range HandleKey refuses as text, so an unhandled one
// of the kind is never inserted as a character.
constexpr int kKeyEnd = 0xE023, kKeyHome = 0xE024, kKeyLeft = 0xE025, kKeyUp = 0xE026, kKeyRight = 0xE027,
              kKeyDown = 0xE028, kKeyDelete = 0xE02E;

// A three-piece rule: a at (x, y), pieces a + 1 along it (middleOffset lower), a + 2 at its end.
void DrawHorizontalRule(int art, FrameBitmap* b, const ScreenRect& clip, int x, int y, int length, int middleOffset) {
  const ArtSize first = SizeOfArt(art), middle = SizeOfArt(art + 1), last = SizeOfArt(art + 2);
  DrawArtInto(art, x, y, b, clip);
  // The end piece is placed by its right edge, so the middle tiles stop at its left edge: the last
  // tile is cut by middleClip instead of showing under the end piece.
  const int end = x + length - last.w;
  // Without this test a middle piece of width 0 would keep the loop from ever advancing.
  if (middle.w > 0) {
    ScreenRect middleClip = clip;
    middleClip.right = std::min(middleClip.right, end);
    for (int at = x + first.w; at < end; at += middle.w) DrawArtInto(art + 1, at, y + middleOffset, b, middleClip);
  }
  DrawArtInto(art + 2, end, y, b, clip);
}

// Measures in the Unicode font selected at the time, so callers hold a UnicodeTextScope; empty
// text counts as 0 high whatever the service reports.
int WrappedHeight(const std::u16string& text, int width) {
  int32_t w = 0, h = 0;
  gumpsvc::Get().unicodeCalcInfoWrap(text.c_str(), width, &w, &h);
  return text.empty() ? 0 : h;
}

}  // namespace

CProfileGump::CProfileGump(const std::u16string& title_, const std::u16string& footer_, const std::u16string& body_,
                           bool editable_, uint32_t serial_)
    : CGump(170, 90, nullptr, nullptr, 2, 1, 300) {
  debugName = "profile gump";
  title = title_;
  footer = receivedFooter = footer_;
  body = receivedBody = body_;
  editable = editable_ ? 1 : 0;
  serial = serial_;
  caret = static_cast<int32_t>(EditTarget().size());
  artId = kBackgroundArt;
  width = stride = std::max(SizeOfArt(kBackgroundArt).w, 1);
  height = 300;
  const FrameBitmap* small = FrameFromArt(this, 1, kMinimisedArt);
  minimisedWidth = small->width;
  minimisedHeight = small->height;
  const int H = SizeOfArt(kResizeArt).h;
  thumb = new CThumbGump(256, 72, true, 300 - H - 56, this, kThumbArt);
  thumb->AddGump(this);
  auto* minimise = new CButtonGump(137, 0, this, CButtonGump::kPush, 0, &MinimizeOwnerCallback, kMinimiseArt, kMinimiseArt);
  minimise->AddGump(this);
  auto* resize = new CButtonGump(137, 300 - H - 3, this, CButtonGump::kPush, 0, &OnVerticalResizeButton, kResizeArt,
                                 kResizeArt);
  resize->hoverArt = kResizeHoverArt;
  resize->AddGump(this);
  // The size is unchanged, so dw and dh are 0 and no child moves; the call is needed to create
  // frame 0 and paint it for the first time.
  Resize(width, height, 0);
  AddGump(nullptr);
}

CProfileGump::~CProfileGump() {
  // EditTarget is the body here because editable is set; an unchanged body, or a closed
  // connection, sends nothing.
  if (editable && GameConnectionExists() && body != receivedBody) {
    PacketBuffer p;
    BuildProfileUpdate(p, serial, EditTarget());
    SendWindowPacket(p);
  }
}

// Children in the right or lower half follow the moving edge and the others stay. The halves come
// from the old size, so width and height may only be updated after the loop. Going from 300 to 400
// high, a button at y 280 moves to 380 and one at y 0 stays.
void CProfileGump::Resize(int w, int h, int) {
  const int dw = w - width, dh = h - height, halfW = width / 2, halfH = height / 2;
  for (CGump* c = firstChild; c; c = c->next) {
    // The thumb's travel limits have to shift with it: the upper limit keeps its y, the lower one
    // follows the bottom edge but never rises above the upper, and the thumb is pulled back
    // inside.
    if (c == thumb) {
      thumb->x += dw;
      thumb->minX += dw;
      thumb->maxX += dw;
      thumb->maxY = std::max(thumb->minY, thumb->maxY + dh);
      thumb->y = std::min(thumb->y, thumb->maxY);
      continue;
    }
    if (c->x > halfW) c->x += dw;
    if (c->y > halfH) c->y += dh;
  }
  width = stride = w;
  height = h;
  SetFrameBitmap(0, width, height);
  Layout();
}

void CProfileGump::Layout() {
  gumpsvc::UnicodeTextScope font(kUnicodeFont);
  gumpsvc::Services& s = gumpsvc::Get();
  const int w = width, h = height;
  // A pass that changes scroll has painted at the old position, so it starts over with a cleared
  // frame. The limit of four ends the loop even if the two corrections below keep triggering each
  // other.
  for (int pass = 0; pass < 4; ++pass) {
    FrameBitmap* b = FrameAt(0);
    if (!b) return;
    std::fill(b->pixels, b->pixels + static_cast<std::size_t>(b->width) * b->height, uint16_t{0});
    DrawScrollBackground(kBackgroundArt, 2, b, SizeOfArt(kMinimiseArt).h - 1, SizeOfArt(kResizeArt).h);
    const DrawTarget t = FrameBitmapTarget(b);
    const int titleHeight = WrappedHeight(title, w - 160);
    // Text is placed relative to scroll but clipped to the fixed band from 60 to h - 70, which
    // keeps it off the scroll's top and bottom.
    s.unicodeDrawWrap(title.c_str(), w - 160, 90, 56 - scroll, kTitleInk, t, ScreenRect{90, 60, w - 70, h - 70});
    int y = titleHeight - scroll + 30;
    DrawHorizontalRule(92, b, ScreenRect{40, 60, w, h - 70}, 40, y, w - 85, 0);
    const uint16_t bodyInk = static_cast<uint16_t>(Config().profileColor2);
    const int bodyHeight = WrappedHeight(body, w - 90);
    s.unicodeDrawWrap(body.c_str(), w - 90, 40, y + 44, bodyInk, t, ScreenRect{40, 60, w - 50, h - 70});
    if (editing && editable) {
      int32_t cx = 0, cy = 0;
      s.unicodeWrapEndXY(caret, body.c_str(), w - 90, &cx, &cy);
      s.unicodeDraw(u"_", 40 + cx, y + 44 + cy, bodyInk, t, ScreenRect{40, 60, w - 50, h - 70});
      // While the body is edited its end is kept above the band's lower edge; cy + 18 covers a
      // caret line below the measured text. With h 300, y 50 and a body 200 high, overflow is 50 +
      // 44 + 200 - 230 = 64, and the next pass, with y at -14, finds 0.
      const int overflow = y + 44 + std::max(bodyHeight, cy + 18) - (h - 70);
      if (overflow > 0) {
        scroll += overflow;
        continue;
      }
    }
    y += 44 + bodyHeight;
    if (!footer.empty()) {
      DrawHorizontalRule(95, b, ScreenRect{40, 60, w, h - 70}, 40, y, w - 85, 9);
      const uint16_t footerInk = static_cast<uint16_t>(Config().profileColor1);
      s.unicodeDrawWrap(footer.c_str(), w - 90, 40, y + 26, footerInk, t, ScreenRect{40, 60, w - 50, h - 70});
      if (editing && !editable) {
        int32_t cx = 0, cy = 0;
        s.unicodeWrapEndXY(caret, footer.c_str(), w - 90, &cx, &cy);
        s.unicodeDraw(u"_", 40 + cx, y + 26 + cy, footerInk, t, ScreenRect{40, 60, w - 50, h - 70});
      }
      y += WrappedHeight(footer, w - 90) + 26;
    }
    // Adding scroll back makes the range independent of the current position. Content ending at y
    // 230 with scroll 64 and h 300 gives 230 + 64 - 300 + 80 = 74.
    scrollRange = std::max(0, y + scroll - h + 80);
    // Deleted text or a taller window can leave scroll beyond the new range.
    if (scroll > scrollRange) {
      scroll = scrollRange;
      continue;
    }
    return;
  }
}

void CProfileGump::EndEdit() {
  editing = 0;
  Layout();
}

void CProfileGump::Draw(const ScreenRect& dirty) { DrawFrameAndChildren(this, dirty); }
int CProfileGump::HitTest(int px, int py) { return FrameRectHit(this, px, py); }

void CProfileGump::HandleLButtonDown(int px, int py) {
  pressX = px;
  pressY = py;
  held = 1;
  BringToFront(CGumpManager::Focus() == this);
  if (clickState == 1) {
    clickState = 2;
  } else {
    clickState = 1;
    pressTime = gumpsvc::Get().tickCount();
  }
}

void CProfileGump::HandleMouseDrag(int px, int py) {
  if (held) MoveGump(px - pressX, py - pressY);
}

void CProfileGump::HandleLButtonUp(int, int) {
  held = 0;
  // The release of a second press only restores a minimised window; it does not start editing.
  if (clickState == 2) {
    clickState = 0;
    if (minimised) Restore();
  } else if (!minimised && editable && !editing) {
    CGumpManager::ReleaseFocus();
    CGumpManager::SetFocus(this);
    // Set after the focus calls, because a loss of focus reported to this window runs EndEdit,
    // which clears it.
    editing = 1;
    Layout();
  }
  MouseManager::ReleaseCaptureOf(this);
}

void CProfileGump::HandleRButtonUp(int, int) { ReleaseAndClose(this); }

void CProfileGump::HandleScroll(int position, int range, CGump*) {
  // Scales the thumb's position to pixels: position 50 of range 200 with scrollRange 74 gives 18.
  // The 64-bit product cannot overflow and a range of 0 divides by 1.
  const int fresh = static_cast<int>(static_cast<int64_t>(position) * scrollRange / std::max(range, 1));
  if (fresh == scroll) return;
  scroll = fresh;
  Layout();
}

void CProfileGump::HandleKey(int key) {
  std::u16string& text = EditTarget();
  // The edits below index the text by caret, so it must lie between 0 and the length, the length
  // itself meaning the end.
  caret = std::clamp<int32_t>(caret, 0, static_cast<int32_t>(text.size()));
  auto remove = [&] {
    if (caret < static_cast<int32_t>(text.size())) text.erase(static_cast<std::size_t>(caret), 1);
  };
  switch (key) {
    case kKeyBackspace:
      if (caret > 0) {
        // Stepping back first lets remove, which erases the character at the caret, serve both
        // Backspace and Delete.
        --caret;
        remove();
      }
      break;
    case kKeyTab: return;
    case kKeyEscape: CGumpManager::ReleaseFocus(); return;
    case kKeyEnd:
    case kKeyDown: caret = static_cast<int32_t>(text.size()); break;
    case kKeyHome:
    case kKeyUp: caret = 0; break;
    case kKeyLeft:
      if (caret > 0) --caret;
      break;
    case kKeyRight:
      if (caret < static_cast<int32_t>(text.size())) ++caret;
      break;
    case kKeyDelete: remove(); break;
    default: {
      // Enter is the one control character stored as text, as character 13, and it skips the glyph
      // test below.
      if (key != kKeyEnter && (key < 32 || key > 0xFFFF || (key >= 0xE000 && key <= 0xE0FF))) return;
      gumpsvc::UnicodeTextScope font(kUnicodeFont);
      if (key != kKeyEnter && !gumpsvc::Get().unicodeHasGlyph(static_cast<char16_t>(key))) return;
      if (text.size() >= kMaxChars) return;
      text.insert(text.begin() + caret, static_cast<char16_t>(key));
      ++caret;
      break;
    }
  }
  Layout();
}

void ProfileArrived(const ProfileText& p) {
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (g->IsProfileGump() && static_cast<CProfileGump*>(g)->serial == p.serial) {
      // The newly arrived text is dropped, so edits in the open window are kept.
      g->ClampToScreen();
      return;
    }
  const CPlayerMobile* player = ThePlayer();
  new CProfileGump(p.title, p.footer, p.body, player && IsPlayerSerial(p.serial), p.serial);
}
