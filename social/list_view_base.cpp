/*
 * Lays out, paints and scrolls a framed list of fixed-height rows, leaving the contents of a row
 * to the derived view. Rebuild takes the new count from BuildRows, pulls the scroll position back
 * into range and hands over to Repaint, which draws the whole bitmap and then places the bar.
 * Scrolling changes scrollRow_ and repaints without building the rows again. Painting and RowAt
 * share the same edges and heading height, so a click names the row drawn under it.
 */
#include "social/list_view_base.h"

#include <algorithm>

#include "gump/background_painters.h"
#include "gump/chat_scroll_bar.h"
#include "gump/control_bitmap.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "media/sound_manager.h"

namespace {

constexpr int kListSound = 81;
constexpr int kRowFont = 0;

int Width(int art) {
  int32_t w = 0, h = 0;
  gumpsvc::Get().gumpSize(art, w, h);
  return w;
}
int Height(int art) {
  int32_t w = 0, h = 0;
  gumpsvc::Get().gumpSize(art, w, h);
  return h;
}

}  // namespace

void DrawRowText(FrameBitmap* b, std::u16string_view text, int x, int y, int right, uint16_t colour) {
  if (!b || right <= x) return;
  // The copy supplies the terminating zero that a string_view need not have.
  const std::u16string t(text);
  gumpsvc::Get().unicodeDraw(t.c_str(), x, y, colour, FrameBitmapTarget(b), ScreenRect{x, y, right, y + 18});
}

void InvertRow(FrameBitmap* b, int left, int top, int right, int bottom) {
  if (!b) return;
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, static_cast<int>(b->width));
  bottom = std::min(bottom, static_cast<int>(b->height));
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      uint16_t& p = b->pixels[static_cast<std::size_t>(y) * b->width + x];
      // Not its own inverse: 0 becomes 1, but 1 becomes 0x7FFE. A highlight is therefore put once
      // on a freshly painted row, not toggled.
      p = p == 0 ? 1 : static_cast<uint16_t>(~p & 0x7FFF);
    }
}

ListViewBase::ListViewBase(CGump* owner) : ChatFamilyGump(0, 0, nullptr, nullptr, 1, 1, 1) {
  debugName = "ListView";
  bar_ = new ChatScrollBar(this);
  AddGump(owner);
}

int ListViewBase::ContentLeft() const { return Width(kFrameArt + 3); }
int ListViewBase::ContentTop() const { return Height(kFrameArt + 1); }
// The bar is placed at this x, so the width of art 256 is what the rows leave free for it.
int ListViewBase::ContentRight() const { return width - Width(kFrameArt + 5) - Width(256); }

int ListViewBase::VisibleRows() const {
  // Only whole rows count: 100 free pixels give 5 rows and leave 10 blank. A view too small for
  // its frame gives 0.
  const int h = height - ContentTop() - Height(kFrameArt + 7) - HeadingHeight();
  return std::max(h / kRowHeight, 0);
}

void ListViewBase::PlaceBar() {
  const int top = ContentTop(), bottom = height - Height(kFrameArt + 7);
  bar_->SetRect(ContentRight(), top, std::max(bottom - top, 1));
  // With 12 rows and 5 visible the last scroll position is 7. When everything fits, the bar still
  // gets a range of 1.
  const int range = std::max(rows_ - VisibleRows(), 0);
  bar_->SetThumbPos(scrollRow_, std::max(range, 1));
}

void ListViewBase::Resize(int w, int h, int) {
  width = std::max(w, 1);
  height = std::max(h, 1);
  stride = width;
  SetFrameBitmap(0, width, height);
  Rebuild();
}

void ListViewBase::Rebuild() {
  rows_ = BuildRows();
  // Rows may have gone: at row 7 of 12 with 5 visible, a drop to 6 rows moves the view to row 1.
  scrollRow_ = std::clamp(scrollRow_, 0, std::max(rows_ - VisibleRows(), 0));
  Repaint();
}

void ListViewBase::Repaint() {
  FrameBitmap* b = FrameAt(0);
  if (!b || b->width != width || b->height != height) b = SetFrameBitmap(0, width, height);
  if (!b) return;
  std::fill(b->pixels, b->pixels + static_cast<std::size_t>(b->width) * b->height, uint16_t{0});
  DrawFrameRect(0, 0, width, height, kFrameArt, b, true);
  const gumpsvc::UnicodeTextScope font(kRowFont);
  const int left = ContentLeft() + 2, right = ContentRight() - 2, top = ContentTop();
  if (!PaintInstead(b, left, top)) {
    const int first = scrollRow_, last = std::min(rows_, scrollRow_ + VisibleRows());
    for (int row = first; row < last; ++row)
      PaintRow(b, row, left, top + HeadingHeight() + (row - first) * kRowHeight, right);
  }
  PlaceBar();
}

int ListViewBase::RowAt(int px, int py) const {
  const int top = ContentTop() + HeadingHeight();
  // Points above the rows must go before the division, which rounds towards zero and would turn -5
  // / 18 into row 0.
  if (px < ContentLeft() || px >= ContentRight() || py < top) return -1;
  const int row = scrollRow_ + (py - top) / kRowHeight;
  if ((py - top) / kRowHeight >= VisibleRows() || row >= rows_) return -1;
  return row;
}

void ListViewBase::ScrollToRow(int row) {
  const int clamped = std::clamp(row, 0, std::max(rows_ - VisibleRows(), 0));
  if (clamped == scrollRow_) return;
  scrollRow_ = clamped;
  Repaint();
}

void ListViewBase::Draw(const ScreenRect& dirty) { DrawClippedToSelf(this, dirty); }

int ListViewBase::HitTest(int px, int py) { return px >= 0 && py >= 0 && px < width && py < height; }

void ListViewBase::HandleLButtonUp(int px, int py) {
  // Released before the row test, so a click that names no row lets the mouse go too.
  MouseManager::SetCapture(nullptr);
  const int row = RowAt(px, py);
  if (row < 0) return;
  SoundManager::PlaySound(kListSound);
  RowClicked(row);
}

void ListViewBase::OnScrollFraction(int position, int range, CGump*) {
  const int total = std::max(rows_ - VisibleRows(), 0);
  // The product is taken in 64 bits so that it can't overflow: position 50 of 200 with 8 scroll
  // steps gives row 2.
  if (range > 0) ScrollToRow(static_cast<int>(static_cast<int64_t>(position) * total / range));
}

void ListViewBase::OnScrollLine(int direction, CGump*) { ScrollToRow(scrollRow_ + (direction ? 1 : -1)); }
