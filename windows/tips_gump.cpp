/*
 * Shows text already cut into lines, starting at topLine, in a resizable scroll window. The arrows
 * and track clicks change topLine and then place the thumb from it, while a thumb move goes the
 * other way, through HandleScroll. Both routes end in RedrawLines, which repaints the whole frame.
 * ShowTipWindow stores the number of the tip it opens, and CloseForTip later sends that number as
 * the starting point for the neighbouring tip.
 */
#include "windows/tips_gump.h"

#include <algorithm>
#include <cstdio>

#include "core/config.h"
#include "gump/desktop_state.h"
#include "gump/button_gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_screen.h"
#include "gump/gump_services.h"
#include "gump/thumb_gump.h"
#include "net/action_packets.h"
#include "windows/item_actions.h"
#include "windows/tip_lines.h"
#include "windows/window_frames.h"

namespace {

constexpr int kTipMinimisedArt = 2507, kNoticeMinimisedArt = 2515;
constexpr int kTipTitleArt = 2506, kNoticeTitleArt = 2514;
constexpr int kPreviousArt = 2508, kNextArt = 2509, kBoxOffArt = 2510, kBoxOnArt = 2511;
constexpr int kTextFont = 6, kLineStep = 14;
constexpr int kPageLines = 10;

CTipsGump* Window(CGump* g) { return dynamic_cast<CTipsGump*>(g); }

void OnTipScrollUp(CGump* w) {
  if (CTipsGump* t = Window(w)) t->ScrollLine(-1);
}
void OnTipScrollDown(CGump* w) {
  if (CTipsGump* t = Window(w)) t->ScrollLine(1);
}
void OnPreviousTip(CGump* w) {
  if (CTipsGump* t = Window(w)) t->CloseForTip(0);
}
void OnNextTip(CGump* w) {
  if (CTipsGump* t = Window(w)) t->CloseForTip(1);
}

// A tip button acts on the press and is hit over its whole rectangle.
void TipButton(CGump* owner, int x, int y, int art, ButtonCallback cb) {
  auto* b = new CButtonGump(x, y, owner, CButtonGump::kAutoRepeat, 0, cb, art, art);
  b->pixelHitTest = 0;
  b->AddGump(owner);
}

}  // namespace

CTipsGump::CTipsGump(int x_, int y_, std::vector<std::string> lines_, bool isTip_)
    : CScrollTextGump(x_, y_, "tips gump", isTip_ ? kTipMinimisedArt : kNoticeMinimisedArt),
      lines(std::move(lines_)), isTip(isTip_ ? 1 : 0) {
  if (lines.size() > kTipLines) lines.resize(kTipLines);
  // The common children come first, since PlaceThumb below does nothing while there is no thumb.
  MakeCommonChildren(&OnTipScrollUp, &OnTipScrollDown);
  if (isTip) {
    const int H = ParchmentBottomMargin();
    TipButton(this, 35, height - H - 24, kPreviousArt, &OnPreviousTip);
    TipButton(this, 251, height - H - 24, kNextArt, &OnNextTip);
    // The box is the inverse of the setting: showTips on gives state 0, an empty box. The
    // destructor turns it back the same way.
    dontShowAgain = new CToggleControlGump(96, height - H - 27, this, kBoxOffArt, kBoxOnArt, 9, 648, "Don't show again",
                                           Config().showTips ? 0 : 1, kBoxOffArt, kBoxOnArt);
    dontShowAgain->AddGump(this);
  }
  PlaceThumb();
  RedrawLines();
}

// The choice is saved however a tip window is closed, including through its previous and next
// buttons. A notice has no box and leaves the setting alone.
CTipsGump::~CTipsGump() {
  if (!isTip || !dontShowAgain) return;
  Config().showTips = dontShowAgain->state == 0;
  saveConfigDirective(DirectiveId::ShowTips, Config().showTips ? "yes" : "no");
}

void CTipsGump::CloseForTip(int direction) {
  PacketBuffer p;
  BuildTipRequest(p, static_cast<uint16_t>(Config().lastTip), static_cast<uint8_t>(direction));
  SendWindowPacket(p);
  // The window is gone after this, so neither this method nor the button callbacks that call it
  // may touch it again.
  delete this;
}

void CTipsGump::RedrawLines() {
  FrameBitmap* b = PaintBackground();
  const ScreenRect all{0, 0, b->width, b->height};
  const int top = SizeOfArt(2093).h;
  if (isTip) {
    DrawArtInto(kTipTitleArt, 127, top + 9, b, all);
  } else {
    DrawArtInto(kNoticeTitleArt, 112, top + 11, b, all);
  }
  gumpsvc::Services& s = gumpsvc::Get();
  const DrawTarget target = FrameBitmapTarget(b);
  // textRight and textBottom are the last pixels inside the text area, hence the + 1 here and in
  // the wrap width.
  const ScreenRect clip{textLeft, textTop, textRight + 1, textBottom + 1};
  const int wrap = textRight - textLeft + 1;
  // A line is drawn if its top is inside the area, and the clip cuts what hangs over. With an area
  // from 60 to 150, the tops run 60, 74 and so on to 144: seven lines, the last one partly cut.
  for (int i = std::max(topLine, 0), y = textTop; i < static_cast<int>(lines.size()) && y <= textBottom;
       ++i, y += kLineStep)
    s.drawStringWrap(textLeft, y, kTextFont, 0, lines[static_cast<std::size_t>(i)].c_str(), wrap, target, clip);
}

void CTipsGump::PlaceThumb() {
  if (thumb) thumb->SetPosition(topLine, static_cast<int>(lines.size()));
}

void CTipsGump::HandleScroll(int position, int range, CGump*) {
  const int count = static_cast<int>(lines.size());
  if (position <= 1) {
    topLine = 0;
  } else if (position >= range) {
    topLine = std::max(count - 1, 0);
  } else {
    // The product is formed in 64 bits so that it cannot overflow before the division.
    topLine = static_cast<int>(static_cast<int64_t>(position) * count / std::max(range, 1));
  }
  RedrawLines();
}

void CTipsGump::ScrollLine(int direction) {
  topLine = std::clamp(topLine + direction, 0, std::max(static_cast<int>(lines.size()) - 1, 0));
  PlaceThumb();
  RedrawLines();
}

// Moves ten lines towards the click. If that carries the thumb past the clicked point, the thumb
// is set at the point instead and topLine is worked out from there, so repeated paging does not
// jump back and forth around the pointer. HandleScroll has already redrawn in that case, hence the
// early returns.
void CTipsGump::PageToPoint(int px, int py) {
  if (!OnTrackStrip(px, py) || lines.empty() || !thumb) return;
  const int t = py - 8;
  const int last = static_cast<int>(lines.size()) - 1;
  const int track = thumb->maxY - thumb->minY;
  if (t < thumb->y) {
    topLine = std::max(topLine - kPageLines, 0);
    PlaceThumb();
    if (thumb->y < t || thumb->y < thumb->minY) {
      thumb->y = std::max(t, thumb->minY);
      HandleScroll(thumb->y - thumb->minY, track, thumb);
      return;
    }
  } else {
    topLine = std::min(topLine + kPageLines, last);
    PlaceThumb();
    if (thumb->y > t) {
      thumb->y = std::max(t, thumb->minY);
      HandleScroll(thumb->y - thumb->minY, track, thumb);
      return;
    }
  }
  RedrawLines();
}

int CTipsGump::HitTest(int px, int py) { return FrameRectHit(this, px, py); }

void CTipsGump::AfterResize() {
  PlaceThumb();
  RedrawLines();
}

void ShowTipWindow(uint8_t kind, uint32_t number, const std::vector<uint8_t>& text) {
  char value[16];
  // The number is stored as signed, so 0xFFFFFFFF is written as -1; at most 11 characters and the
  // terminator fit in the buffer.
  std::snprintf(value, sizeof value, "%d", static_cast<int32_t>(number));
  if (kind == 1) {
    Config().currentVer = static_cast<int32_t>(number);
    saveConfigDirective(DirectiveId::CurrentVer, value);
    return;
  }
  gumpsvc::Services& s = gumpsvc::Get();
  std::vector<std::string> lines =
      CutTipLines(text, [&s](const char* t, int n) { return s.stringWidthN(kTextFont, n, t); });
  // The place beside the game view needs both the default layout and a screen of at least 800 x
  // 600. A tip then starts at 450, 500 and otherwise at 200, 100; a notice starts at 20, 20.
  const bool beside = DesktopState::Instance().defaultLayout && GumpScreenSize().width >= 800 &&
                      GumpScreenSize().height >= 600;
  int x = beside ? 450 : 200, y = beside ? 500 : 100;
  if (kind != 0) x = y = 20;
  auto* window = new CTipsGump(x, y, std::move(lines), kind == 0);
  window->AddGump(nullptr);
  if (beside) window->PlaceBesideGameView();
  if (kind == 0) {
    Config().lastTip = static_cast<int32_t>(number);
    saveConfigDirective(DirectiveId::LastTip, value);
  }
}
