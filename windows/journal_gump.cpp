/*
 * Keeps a scrolled view of the journal as a pair: the line at the top (topLine) and how many of
 * its pixels are hidden above the text area (topOffset). The scroll methods change that pair,
 * FitThumbToText turns it into a thumb position, and RedrawLines paints the text from it into the
 * frame. Heights depend on the wrap width, so they are measured anew when needed. The lock
 * button's frame is the sole record of whether the view follows new lines.
 */
#include "windows/journal_gump.h"

#include <algorithm>

#include "core/ks_report.h"
#include "gump/button_gump.h"
#include "gump/draw_stamp.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/thumb_gump.h"
#include "windows/text_manager.h"
#include "windows/window_frames.h"

namespace {

constexpr int kMinimisedArt = 2096, kTitleArt = 2090, kLockArt = 2092;
constexpr int kTextFont = 9;
constexpr int kArrowStep = 6;
constexpr int kPageLines = 10;

CTextGump* Window(CGump* g) { return dynamic_cast<CTextGump*>(g); }

}  // namespace

// The view is placed before the thumb is fitted and the lines are drawn, since both read topLine
// and topOffset. LockOn and SetLock accept a null scrollLock, so they can be called before the
// button exists.
CTextGump::CTextGump(int x_, int y_) : CScrollTextGump(x_, y_, "text gump", kMinimisedArt) {
  const std::vector<const TextLine*> lines = Lines();
  topLine = lines.empty() ? nullptr : lines.front();
  ScrollToEnd();
  MakeCommonChildren(&OnJournalScrollUp, &OnJournalScrollDown);
  const int H = ParchmentBottomMargin();
  scrollLock = new CButtonGump(233, height - H - 52, this, CButtonGump::kToggle, 0, &OnJournalLockToggle, 0, kLockArt);
  scrollLock->AddGump(this);
  FitThumbToText();
  RedrawLines();
}

CTextGump::~CTextGump() { KSReport::trace("CTextGump::~CTextGump()\n"); }

std::vector<const TextLine*> CTextGump::Lines() {
  std::vector<const TextLine*> out;
  out.reserve(TextManager::kMaxLines);
  for (const TextLine& l : TextManager::Lines()) out.push_back(&l);
  return out;
}

// The search compares addresses and does not read topLine, so a line that has left the journal
// simply gives -1. Callers check the index before they measure or draw topLine.
int CTextGump::IndexOfTop(const std::vector<const TextLine*>& lines) const {
  const auto it = std::find(lines.begin(), lines.end(), topLine);
  return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

void CTextGump::SetFirstShownLine(const TextLine* line) {
  topLine = line;
  topOffset = 0;
}

bool CTextGump::LockOn() const { return scrollLock && scrollLock->currentFrame == 1; }
void CTextGump::SetLock(bool on) {
  if (scrollLock) scrollLock->currentFrame = on ? 1 : 0;
}

// Font and wrap width must match those in RedrawLines, or scrolling and painting drift apart. Both
// text edges are inclusive, hence the + 1. A line counts as at least one pixel high, which keeps
// height - 1 from going negative.
int CTextGump::LineHeight(const TextLine* line) const {
  if (!line) return 0;
  const int wrap = textRight - textLeft + 1;
  int32_t w = 0, h = 0;
  if (line->unicode) {
    gumpsvc::Get().unicodeCalcInfoWrap(line->wide.c_str(), wrap, &w, &h);
  } else {
    gumpsvc::Get().calcInfoWrap(kTextFont, line->text.c_str(), wrap, &w, &h);
  }
  return std::max<int32_t>(h, 1);
}

void CTextGump::ScrollToEnd() {
  const std::vector<const TextLine*> lines = Lines();
  if (lines.empty()) {
    topLine = nullptr;
    topOffset = 0;
    return;
  }
  int i = static_cast<int>(lines.size()) - 1;
  topLine = lines[i];
  topOffset = LineHeight(topLine) - 1;
  int room = textBottom - textTop - 4;
  for (;;) {
    if (room >= topOffset + 1) {
      room -= topOffset + 1;
      if (i == 0) {
        topOffset = 0;
        return;
      }
      topLine = lines[--i];
      topOffset = LineHeight(topLine) - 1;
    } else if (room < topOffset) {
      topOffset -= room;
      return;
    } else {
      // Here the room is exactly one pixel short of the line's height, so the line is shown from
      // its top.
      topOffset = 0;
      return;
    }
  }
}

void CTextGump::FitThumbToText() {
  if (!thumb) return;
  const std::vector<const TextLine*> lines = Lines();
  const int top = IndexOfTop(lines);
  // The sums are 64-bit and are cut to INT32_MAX before they go to the thumb, so a very long text
  // cannot overflow them.
  int64_t before = 0, all = 0;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const int h = LineHeight(lines[i]);
    all += h;
    if (i < top) before += h;
  }
  if (top >= 0) before += topOffset;
  thumb->FitToText(static_cast<int>(std::min<int64_t>(before, INT32_MAX)), static_cast<int>(std::min<int64_t>(all, INT32_MAX)));
}

void CTextGump::RedrawLines() {
  FrameBitmap* b = PaintBackground();
  const ScreenRect all{0, 0, b->width, b->height};
  DrawArtInto(kTitleArt, 111, SizeOfArt(2093).h + 10, b, all);
  const std::vector<const TextLine*> lines = Lines();
  const int first = IndexOfTop(lines);
  // With an empty journal or a top line that is gone, just the background and title remain
  // painted.
  if (first < 0) return;
  gumpsvc::Services& s = gumpsvc::Get();
  const DrawTarget target = FrameBitmapTarget(b);
  const ScreenRect clip{textLeft, textTop, textRight + 1, textBottom + 1};
  const int wrap = textRight - textLeft + 1;
  // Drawing starts above the text area by the hidden part of the top line, and the clip cuts that
  // part off.
  int y = textTop - topOffset;
  for (int i = first; i < static_cast<int>(lines.size()); ++i) {
    const TextLine* line = lines[i];
    if (line->unicode) {
      s.unicodeDrawWrap(line->wide.c_str(), wrap, textLeft, y, gumpsvc::HueColour(line->displayHue, 30), target, clip);
    } else {
      s.drawStringWrap(textLeft, y, kTextFont, line->displayHue, line->text.c_str(), wrap, target, clip);
    }
    y += LineHeight(line);
    if (y > textBottom) break;
  }
}

// An arrow step that passes the end of the top line carries the rest over: offset 15 in an
// 18-pixel line becomes 21, so the next line starts at offset 3. On the last line the offset stops
// at height - 1, leaving one pixel row in view.
void CTextGump::ScrollDown() {
  SetLock(true);
  const std::vector<const TextLine*> lines = Lines();
  const int i = IndexOfTop(lines);
  if (i >= 0) {
    topOffset += kArrowStep;
    const int h = LineHeight(topLine);
    if (topOffset >= h) {
      if (i + 1 < static_cast<int>(lines.size())) {
        topLine = lines[i + 1];
        topOffset -= h;
      } else {
        topOffset = h - 1;
      }
    }
  }
  FitThumbToText();
  RedrawLines();
}

// Going above the top line borrows the height of the one before: offset 2 becomes -4, and with an
// 18-pixel previous line that gives 14. At the oldest line it stops at 0.
void CTextGump::ScrollUp() {
  SetLock(true);
  const std::vector<const TextLine*> lines = Lines();
  const int i = IndexOfTop(lines);
  if (i >= 0) {
    topOffset -= kArrowStep;
    if (topOffset < 0) {
      if (i > 0) {
        topLine = lines[i - 1];
        topOffset += LineHeight(topLine);
      } else {
        topOffset = 0;
      }
    }
  }
  FitThumbToText();
  RedrawLines();
}

// Switching the lock on leaves the view where it is; switching it off jumps to the newest lines.
void CTextGump::OnLockToggled() {
  if (LockOn()) return;
  ScrollToEnd();
  FitThumbToText();
  RedrawLines();
}

// The list must not be empty, since the fallback takes its last line. For heights 18, 36 and 18, d
// = 40 falls in the second line at offset 22. A d past the end shows the last pixel row.
void CTextGump::ShowFromPixel(int64_t d, const std::vector<const TextLine*>& lines) {
  for (const TextLine* line : lines) {
    const int h = LineHeight(line);
    if (d < h) {
      topLine = line;
      topOffset = static_cast<int32_t>(d);
      return;
    }
    d -= h;
  }
  topLine = lines.back();
  topOffset = LineHeight(topLine) - 1;
}

// Does not refit the thumb, because the position came from the thumb itself.
void CTextGump::HandleScroll(int position, int range, CGump*) {
  SetLock(true);
  const std::vector<const TextLine*> lines = Lines();
  if (!lines.empty()) {
    if (position <= 1) {
      topLine = lines.front();
      topOffset = 0;
    } else if (position >= range) {
      topLine = lines.back();
      topOffset = LineHeight(topLine) - 1;
    } else {
      int64_t all = 0;
      for (const TextLine* l : lines) all += LineHeight(l);
      // Scales the thumb position to text pixels: position 50 of range 200 in 1000 pixels of text
      // gives 250. The product is 64-bit, and a range of zero is divided as 1.
      ShowFromPixel(static_cast<int64_t>(position) * all / std::max(range, 1), lines);
    }
  }
  RedrawLines();
}

// Moves the top by up to ten lines towards the press, stopping at either end of the journal.
void CTextGump::PageToPoint(int px, int py) {
  const std::vector<const TextLine*> lines = Lines();
  int i = IndexOfTop(lines);
  if (!OnTrackStrip(px, py) || i < 0 || !thumb) return;
  SetLock(true);
  const int t = py - 8;
  const int track = thumb->maxY - thumb->minY;
  if (t < thumb->y) {
    for (int n = 0; n < kPageLines; ++n) {
      if (i == 0) {
        topOffset = 0;
        break;
      }
      --i;
    }
    topLine = lines[i];
    // The old offset may exceed the height of the new top line, so it is capped to stay inside it.
    topOffset = std::min(topOffset, LineHeight(topLine) - 1);
    FitThumbToText();
    // If ten lines carried the thumb past the press, it is set back to that point and HandleScroll
    // derives the view from it. HandleScroll also repaints, hence the early return.
    if (thumb->y < t || thumb->y < thumb->minY) {
      thumb->y = std::max(t, thumb->minY);
      HandleScroll(thumb->y - thumb->minY, track, thumb);
      return;
    }
  } else {
    const int last = static_cast<int>(lines.size()) - 1;
    for (int n = 0; n < kPageLines; ++n) {
      if (i == last) {
        topOffset = LineHeight(lines[last]) - 1;
        break;
      }
      ++i;
    }
    topLine = lines[i];
    topOffset = std::min(topOffset, LineHeight(topLine) - 1);
    FitThumbToText();
    if (thumb->y > t) {
      thumb->y = std::max(t, thumb->minY);
      HandleScroll(thumb->y - thumb->minY, track, thumb);
      return;
    }
  }
  RedrawLines();
}

int CTextGump::HitTest(int px, int py) { return FramePixelHit(this, px, py); }

// The lines, their hues and the scroll position are painted into frame 0 by RedrawLines (a new line,
// a scroll, a resize); the thumb and the lock show their own state.
bool CTextGump::AddDrawStamp(DrawStamp& stamp) {
  return IsExactly<CTextGump>(*this) && AddFrameAndChildrenStamp(stamp);
}

bool CTextGump::MovesWithBoth(const CGump* child) const { return child == scrollLock; }

// A new width rewraps the lines, so the thumb and the painting must be redone. A locked view keeps
// its top line.
void CTextGump::AfterResize() {
  if (!LockOn()) ScrollToEnd();
  FitThumbToText();
  RedrawLines();
}

void OnJournalScrollUp(CGump* window) {
  if (CTextGump* w = Window(window)) w->ScrollUp();
}
void OnJournalScrollDown(CGump* window) {
  if (CTextGump* w = Window(window)) w->ScrollDown();
}
void OnJournalLockToggle(CGump* window) {
  if (CTextGump* w = Window(window)) w->OnLockToggled();
}

void RegisterJournalFactory() {
  CGumpManager::RegisterWindowFactory(7, [](CObj*, int, CGump*, int x, int y) -> CGump* { return new CTextGump(x, y); });
}
