/*
 * Shows a scroll-shaped window for typing a note, which the OK button sends with the outcome
 * number the window was opened with. Input changes note_, caret_ or scroll_ and then calls Redraw,
 * which lays everything out again and recomputes range_, the furthest scroll offset. HandleScroll
 * turns the thumb's position into an offset with that range, so it relies on an earlier Redraw. A
 * click starts editing by taking the key focus; EndEdit stops it and keeps the text. OK and Cancel
 * both delete the window.
 */
#include "social/escalate_gump.h"

#include <algorithm>

#include "gump/background_painters.h"
#include "gump/button_callbacks.h"
#include "gump/button_gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "gump/shared_callbacks.h"
#include "gump/thumb_gump.h"
#include "social/gm_page_box.h"
#include "social/gm_page_menu.h"
#include "windows/item_actions.h"

namespace {

constexpr char16_t kPrompt[] = u"Enter call escalation text to be passed to the GQ menu.";
constexpr uint16_t kInk = 0x0860;
constexpr int kBandTop = 60;
constexpr int kBandBottomMargin = 70;
constexpr int kTextFont = 1;
constexpr int kKeyEnd = 0xE023, kKeyHome = 0xE024, kKeyLeft = 0xE025, kKeyUp = 0xE026, kKeyRight = 0xE027,
              kKeyDown = 0xE028, kKeyDelete = 0xE02E;

int ArtHeight(int art) {
  int32_t w = 0, h = 0;
  gumpsvc::Get().gumpSize(art, w, h);
  return h;
}

int ArtWidth(int art) {
  int32_t w = 0, h = 0;
  gumpsvc::Get().gumpSize(art, w, h);
  return w;
}

}  // namespace

CEscalateGump::CEscalateGump(int outcome, uint32_t pageBox)
    : CGump(170, 90, nullptr, nullptr, 2, 1, kHeight), pageBox_(pageBox), outcome_(outcome) {
  debugName = "escalate gump";
  artId = kArt;
  width = std::max(ArtWidth(kArt), 1);
  stride = width;
  int32_t mw = 0, mh = 0;
  gumpsvc::Get().gumpSize(kMinimisedArt, mw, mh);
  minimisedWidth = mw;
  minimisedHeight = mh;
  if (FrameBitmap* mini = SetFrameBitmap(1, std::max(mw, 1), std::max(mh, 1)))
    gumpsvc::Get().drawGump(&SpanCopyTransparent, kMinimisedArt, ScreenRect{0, 0, mw, mh}, 0, 0,
                            FrameBitmapTarget(mini));

  thumb_ = new CThumbGump(256, 72, true, TrackEnd(), this, 31);
  thumb_->AddGump(this);
  auto button = [this](int bx, int by, int up, int down, int hover, int id, ButtonCallback cb) {
    auto* b = new CButtonGump(bx, by, this, CButtonGump::kPush, 0, cb, up, down);
    b->hoverArt = hover;
    b->buttonId = id;
    // The flag is set for OK and Cancel, which share the callback that reports a press by id; the
    // resize grip has its own callback and id 0.
    b->reportFlag = cb == &CallHandleButtonPress ? 1 : 0;
    b->AddGump(this);
    return b;
  };
  button(65, 240, 2074, 2075, 2076, kOk, &CallHandleButtonPress);
  button(190, 240, 2071, 2072, 2073, kCancel, &CallHandleButtonPress);
  button(137, height - ArtHeight(kResizeArt) - 3, kResizeArt, kResizeArt, kResizeArt + 1, 0, &OnVerticalResizeButton);
  // The height does not change here, so no child moves; the call sets the thumb's lower limit and
  // draws the first picture.
  Resize(width, height, 0);
  AddGump(nullptr);
}

CEscalateGump::~CEscalateGump() = default;

int CEscalateGump::TrackEnd() const { return height - ArtHeight(kResizeArt) - 56; }

void CEscalateGump::Redraw() {
  gumpsvc::Services& s = gumpsvc::Get();
  const gumpsvc::UnicodeTextScope font(kTextFont);
  // A pass that changes scroll_ starts over, since the bitmap already holds text at the old
  // offset. The loop ends because typed_ is cleared before the first kind of restart and range_
  // does not depend on scroll_.
  for (;;) {
    FrameBitmap* b = FrameAt(0);
    if (!b || b->width != width || b->height != height) b = SetFrameBitmap(0, width, height);
    if (!b) return;
    std::fill(b->pixels, b->pixels + static_cast<std::size_t>(b->width) * b->height, uint16_t{0});
    DrawScrollBackground(kArt, 2, b, ArtHeight(2093) - 1, ArtHeight(kResizeArt));
    const DrawTarget target = FrameBitmapTarget(b);
    const int bandBottom = height - kBandBottomMargin;
    const ScreenRect band{0, kBandTop, width, bandBottom};

    int32_t pw = 0, ph = 0;
    s.unicodeCalcInfoWrap(kPrompt, width - 160, &pw, &ph);
    s.unicodeDrawWrap(kPrompt, width - 160, 90, 61 - scroll_, kInk, target, band);
    const int dividerY = 35 + ph;
    const int dy = dividerY - scroll_;
    s.drawGump(&SpanCopyTransparent, 92, band, 40, dy, target);
    const int endX = width - 45 - ArtWidth(94);
    // The middle pieces are clipped at endX so that the last one does not run under the end piece.
    // A piece of width 0 would never advance dx, so it is refused.
    for (int dx = 40 + ArtWidth(92); dx < endX && ArtWidth(93) > 0; dx += ArtWidth(93))
      s.drawGump(&SpanCopyTransparent, 93, ScreenRect{band.left, band.top, endX, band.bottom}, dx, dy, target);
    s.drawGump(&SpanCopyTransparent, 94, band, endX, dy, target);

    const int textY = dividerY + 50;
    const int wrap = width - 90;
    int32_t tw = 0, th = 0;
    s.unicodeCalcInfoWrap(note_.c_str(), wrap, &tw, &th);
    if (!note_.empty()) s.unicodeDrawWrap(note_.c_str(), wrap, 40, textY - scroll_, kInk, target, band);
    int32_t cx = 0, cy = 0;
    s.unicodeWrapEndXY(caret_, note_.c_str(), wrap, &cx, &cy);
    if (editing_) s.unicodeDraw(u"_", 40 + cx, textY + cy - scroll_, kInk, target, band);

    // Typing at the end of the note scrolls just far enough to show the caret: with a height of
    // 300 the band ends at 230, so a caret bottom of 243 adds 13. savedScroll_ keeps the offset
    // for CaretToEnd.
    const int caretBottom = textY + cy + 18 - scroll_;
    if (caretBottom > bandBottom && typed_ && caret_ == static_cast<int32_t>(note_.size())) {
      thumb_->SetPosition(1, 1);
      scroll_ += caretBottom - bandBottom;
      savedScroll_ = scroll_;
      typed_ = false;
      continue;
    }
    // With textY 125, a text 120 high and a height of 300 this gives 45; an empty note counts as
    // one line of 18.
    range_ = std::max(textY + std::max(th, 18) - height + 100, 0);
    if (scroll_ > range_) {
      scroll_ = range_;
      continue;
    }
    typed_ = false;
    return;
  }
}

void CEscalateGump::Draw(const ScreenRect& dirty) { CGump::Draw(dirty); }

int CEscalateGump::HitTest(int px, int py) {
  const FrameBitmap* b = CurrentBitmap();
  return b && px >= 0 && py >= 0 && px < b->width && py < b->height;
}

void CEscalateGump::HandleLButtonDown(int px, int py) {
  pressX = px;
  pressY = py;
  dragging_ = 1;
  BringToFront();
  // The deadline is compared by signed difference, which stays right when the tick counter wraps.
  const uint32_t now = gumpsvc::Get().tickCount();
  // State 2, as EndEdit leaves it, uses up one press: it returns to 0 here, so the release does
  // not start editing.
  if (clickState_ == 2) {
    clickState_ = 0;
    deadline_ = 0;
  } else if (clickState_ == 1 && static_cast<int32_t>(now - deadline_) <= 0) {
    clickState_ = 2;
  } else {
    clickState_ = 1;
    deadline_ = now + gumpsvc::Get().doubleClickTime();
  }
}

void CEscalateGump::HandleMouseDrag(int px, int py) {
  if (dragging_) MoveGump(px - pressX, py - pressY, true, nullptr, true);
}

void CEscalateGump::HandleLButtonUp(int, int) {
  dragging_ = 0;
  if (clickState_ == 1) {
    clickState_ = 0;
    if (!editing_) StartEditing();
  }
  MouseManager::SetCapture(nullptr);
}

void CEscalateGump::HandleRButtonUp(int, int) { MouseManager::SetCapture(nullptr); }

void CEscalateGump::StartEditing() {
  CGumpManager::ReleaseFocus();
  CGumpManager::SetFocus(this);
  editing_ = true;
  CaretToEnd();
}

void CEscalateGump::CaretToEnd() {
  if (thumb_) thumb_->SetPosition(1, 1);
  // Goes back to the offset where typing last pushed the text; Redraw lowers it if the note has
  // become shorter since.
  scroll_ = savedScroll_;
  caret_ = static_cast<int32_t>(note_.size());
  Redraw();
}

void CEscalateGump::CaretToStart() {
  if (thumb_) thumb_->SetPosition(0, 1);
  scroll_ = 0;
  caret_ = 0;
  Redraw();
}

void CEscalateGump::EndEdit() {
  if (!editing_) return;
  editing_ = false;
  clickState_ = 2;
  Redraw();
}

void CEscalateGump::HandleScroll(int position, int range, CGump*) {
  if (range <= 0) return;
  // The product is taken in 64 bits so that it cannot overflow; position 50 of 200 with a range_
  // of 80 gives 20.
  const int32_t offset = static_cast<int32_t>(static_cast<int64_t>(position) * range_ / range);
  if (offset == scroll_) return;
  scroll_ = offset;
  Redraw();
}

void CEscalateGump::Resize(int, int newHeight, int) {
  const int oldHeight = height;
  const int grow = newHeight - oldHeight;
  height = newHeight;
  for (CGump* c = firstChild; c; c = c->next) {
    if (c == thumb_) continue;
    // Children in the lower half keep their distance from the bottom: from 300 to 340, a button at
    // 240 moves to 280. The thumb is left out because its track is set below.
    if (c->y > oldHeight / 2) c->y += grow;
  }
  if (thumb_) {
    thumb_->maxY = std::max(thumb_->minY, TrackEnd() - thumb_->height);
    thumb_->SetPosition(1, 1);
  }
  SetFrameBitmap(0, width, height);
  Redraw();
}

void CEscalateGump::Insert(char16_t c) {
  if (note_.size() >= kMaxNote) return;
  note_.insert(note_.begin() + caret_, c);
  ++caret_;
  // Lets Redraw follow the caret; deleting and moving do not set it.
  typed_ = true;
  Redraw();
}

void CEscalateGump::HandleKey(int key) {
  const int32_t end = static_cast<int32_t>(note_.size());
  switch (key) {
    case 8:
      if (caret_ > 0) {
        --caret_;
        note_.erase(note_.begin() + caret_);
        Redraw();
      }
      return;
    case 9:
      return;
    case 13:
      Insert(u'\r');
      return;
    case 27:
      CGumpManager::ReleaseFocus();
      return;
    case kKeyEnd:
    case kKeyDown:
      if (caret_ != end) CaretToEnd();
      return;
    case kKeyHome:
    case kKeyUp:
      if (caret_ != 0) CaretToStart();
      return;
    case kKeyLeft:
      if (caret_ > 0) --caret_;
      Redraw();
      return;
    case kKeyRight:
      if (caret_ < end) ++caret_;
      Redraw();
      return;
    case kKeyDelete:
      if (caret_ < end) {
        note_.erase(note_.begin() + caret_);
        Redraw();
      }
      return;
    default:
      // Codes from 0xE000 on are left to the editing keys above, and a character without a glyph
      // is dropped.
      if (key > 0 && key < 0xE000 && gumpsvc::Get().unicodeHasGlyph(static_cast<char16_t>(key)))
        Insert(static_cast<char16_t>(key));
  }
}

void CEscalateGump::HandleButtonPress(int id) {
  if (id == kOk) {
    PacketBuffer p;
    BuildEscalation(p, outcome_, note_);
    SendWindowPacket(p);
    // The page box is closed only if it is still the one this window was opened for; 0 means there
    // was none.
    if (pageBox_ != 0 && GMPageBoxNumber() == pageBox_) CloseGMPageBox();
    delete this;
  } else if (id == kCancel) {
    delete this;
  }
}
