/*
 * Builds and runs a pop-up list of rows that writes the chosen row into an input field and then
 * deletes itself. AddItem stores the rows in fixed arrays and grows the box. Mouse moves set
 * hoveredRow and ticks move topIndex, each redrawing the bitmap that Draw later shows. Both
 * indexes count from the first item, not the first shown row. Select ends the list's life, called
 * from the button release or, in the framed list, the press.
 */
#include "gump/list_box_gump.h"

#include <algorithm>
#include <cstring>

#include "core/ks_report.h"
#include "gump/background_painters.h"
#include "gump/control_bitmap.h"
#include "gump/gump_services.h"
#include "gump/input_control_gump.h"
#include "gump/mouse_manager.h"

namespace {
constexpr int kMiddlePieces = 3;
constexpr int kRowHoverHue = 33;
}  // namespace

// The start height covers the top and bottom pieces alone; AddItem adds the rows.
CListBoxControlGump::CListBoxControlGump(int x_, int y_, int art, int font_, int hue_, int rows)
    : CGump(x_, y_, nullptr, nullptr, 1, 0, 0) {
  debugName = "ListBoxControl gump";
  artId = art;
  font = static_cast<int16_t>(font_);
  hue = static_cast<int16_t>(hue_);
  visibleRows = std::max(rows, 0);
  scrolling = visibleRows != 0;
  width = ArtWidth();
  height = ArtHeight() + BottomArtHeight();
  // Rounds up to a multiple of 8: a width of 101 gives 104.
  stride = (width + 7) & ~7;
  visible = 0;
}

int32_t CListBoxControlGump::ArtWidth() const {
  int32_t w = 0, h = 0;
  gumpsvc::Get().gumpSize(artId, w, h);
  return w;
}
int32_t CListBoxControlGump::ArtHeight() const {
  int32_t w = 0, h = 0;
  gumpsvc::Get().gumpSize(artId, w, h);
  return h;
}
int32_t CListBoxControlGump::BottomArtHeight() const {
  int32_t w = 0, h = 0;
  // The top piece is artId and the middle ones follow it, so the bottom piece is artId + 4.
  gumpsvc::Get().gumpSize(artId + kMiddlePieces + 1, w, h);
  return h;
}
int32_t CListBoxControlGump::TextBaseline() const {
  int32_t w = 0, h = 0, base = 0;
  gumpsvc::Get().calcInfo(font, "Aq", &w, &h, &base);
  return base;
}

bool CListBoxControlGump::AddItem(int id, const char* text) {
  if (count >= kMaxItems) {
    KSReport::warning("CListBoxControlGump::AddItem: the list already holds %d items; item %d is left out.\n",
                      kMaxItems, id);
    return false;
  }
  ids[count] = id;
  // At most 40 bytes are copied, which leaves room for the zero in the 41-byte row; a null text
  // makes an empty row.
  const std::size_t n = text ? strnlen(text, kTextChars) : 0;
  std::memcpy(texts[count], text ? text : "", n);
  texts[count][n] = 0;
  ++count;
  // A scrolling list stops growing once its visible rows are filled.
  if (!scrolling || count <= visibleRows) height += kRowHeight;
  if (y < 0) y = 0;
  const int textWidth = gumpsvc::Get().stringWidthN(font, static_cast<int>(n), texts[count - 1]);
  if (textWidth > width - 12) {
    // Widening is split to both sides: text of 150 in a box of 120 gives growth 42, width 162, and
    // x moves left by 21.
    const int growth = textWidth + 12 - width;
    width = textWidth + 12;
    stride = (width + 7) & ~7;
    x -= growth / 2;
  }
  return true;
}

void CListBoxControlGump::Redraw(int) {
  // A single row looks the same redrawn with the whole list.
  FrameBitmap* b = ClearedControlBitmap(this);
  if (!b) return;
  const gumpsvc::Services& s = gumpsvc::Get();
  const DrawTarget t = FrameBitmapTarget(b);
  const int artW = ArtWidth(), artH = ArtHeight();
  int32_t midW = 0, midH = 0;
  s.gumpSize(artId + 1, midW, midH);
  // Text starts 6 pixels in, plus half of what the list has outgrown its top piece: width 162 over
  // art of 120 gives 21 + 6 = 27.
  const int innerLeft = midW < width ? (width - artW + 1) / 2 + 6 : 6;
  DrawScrollBackground(artId, kMiddlePieces, b, 0, 0);
  const int shownRows = scrolling ? std::min(visibleRows, count - topIndex) : count;
  const int first = scrolling ? topIndex : 0;
  // Scrolling can move the marked row out of view, so it is highlighted only within the shown
  // range.
  if (hoveredRow >= first && hoveredRow < first + shownRows)
    HighlightMaskedRow(innerLeft, artH + kRowHeight * (hoveredRow - first), width - 2 * innerLeft,
                       kHighlightMaskArt, b);
  const ScreenRect clip{innerLeft, artH, width - 6, height - BottomArtHeight() + 4};
  const int baseline = TextBaseline();
  for (int i = 0; i < shownRows; ++i)
    s.drawString(innerLeft, artH + kRowHeight * i + baseline + 1, font, hue, texts[first + i], t, clip);
  if (!scrolling) return;
  int32_t aw = 0, ah = 0;
  if (topIndex > 0) {
    s.gumpSize(kUpArrowArt, aw, ah);
    s.drawGump(SpanCopyTransparent, kUpArrowArt, {0, 0, b->width, b->height}, width - aw - 6, artH, t);
  }
  if (topIndex + visibleRows < count) {
    s.gumpSize(kDownArrowArt, aw, ah);
    s.drawGump(SpanCopyTransparent, kDownArrowArt, {0, 0, b->width, b->height}, width - aw - 6, height - ah, t);
  }
}

void CListBoxControlGump::Draw(const ScreenRect& dirty) { DrawControlBitmap(this, dirty); }
int CListBoxControlGump::HitTest(int px, int py) { return HitTestBitmapRect(this, px, py); }

void CListBoxControlGump::HandleMouseDrag(int px, int py) {
  const int artH = ArtHeight();
  const int shown = scrolling ? std::min(visibleRows, count - topIndex) : count;
  int row = -1;
  // Counted from below the top piece: 30 pixels down is the third shown row, topIndex + 2.
  // Anywhere else gives -1.
  if (px >= 0 && px < width && py >= artH && py < artH + shown * kRowHeight) row = topIndex + (py - artH) / kRowHeight;
  if (row == hoveredRow) return;
  hoveredRow = row;
  Redraw(-1);
}

void CListBoxControlGump::HandleMouseTick() {
  if (!scrolling) return;
  int mx = 0, my = 0;
  // The position is in screen coordinates and must be converted before it is compared with the
  // box. Each tick outside the top or bottom edge scrolls one row.
  MouseManager::GetMousePos(mx, my);
  ScreenToGumpCoords(mx, my);
  if (my < 0 && topIndex > 0) {
    --topIndex;
  } else if (my >= height && topIndex + visibleRows < count) {
    ++topIndex;
  } else {
    return;
  }
  Redraw(-1);
}

void CListBoxControlGump::Select(bool onlyWhenChanged) {
  // The capture is dropped before the list is deleted, so that it does not outlive the list.
  MouseManager::SetCapture(nullptr);
  CInputControlGump* input = attachedInput;
  if (hoveredRow >= 0 && hoveredRow < count && input && !(onlyWhenChanged && ids[hoveredRow] == input->editor.number)) {
    // Number and text are both set before the parent is notified, so its handler finds them in
    // step.
    input->editor.number = ids[hoveredRow];
    input->SetText(texts[hoveredRow]);
    if (input->parent) input->parent->HandleChildNotify(input);
  }
  // Runs even when no row was chosen. No member may be touched afterwards, and the list must come
  // from new.
  delete this;
}

void CListBoxControlGump::HandleLButtonUp(int, int) { Select(false); }

// ---- CFramedListBoxGump

CFramedListBoxGump::CFramedListBoxGump(int x_, int y_, int art, int w, int h, int font_, int hue_, int rows)
    : CListBoxControlGump(x_, y_, art, font_, hue_, rows) {
  debugName = "FramedListBox gump";
  // The given size replaces the one the base constructor took from the art, so the stride is
  // worked out again.
  width = w;
  height = h;
  stride = (w + 7) & ~7;
}

void CFramedListBoxGump::Redraw(int) {
  FrameBitmap* b = ClearedControlBitmap(this);
  if (!b) return;
  DrawFrameBitmap(artId, b, false);
  const DrawTarget t = FrameBitmapTarget(b);
  const ScreenRect clip{0, 0, b->width, b->height};
  const int baseline = TextBaseline();
  for (int row = topIndex; row < count; ++row) {
    const int top = kRowHeight * (row - topIndex);
    // Rows are drawn until one would start below the box: height 50 takes tops 0, 14, 28 and 42,
    // and the clip cuts the last.
    if (top >= height) break;
    gumpsvc::Get().drawString(0, top + baseline + 1, font, row == hoveredRow ? kRowHoverHue : hue, texts[row], t,
                              clip);
  }
}

void CFramedListBoxGump::HandleMouseDrag(int px, int py) {
  int row = -1;
  // Below the last item the last one stays marked; an empty list gives -1.
  if (px >= 0 && px < width && py >= 0 && py < height) row = std::min(topIndex + py / kRowHeight, count - 1);
  if (row == hoveredRow) return;
  hoveredRow = row;
  Redraw(-1);
}

void CFramedListBoxGump::HandleLButtonDown(int, int) { Select(true); }
