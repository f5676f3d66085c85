/*
 * Keeps the entries in parallel arrays and paints the visible ones into the gump's own bitmap,
 * which Draw then copies to the screen. A new scroll position or hovered row goes through Redraw,
 * which rebuilds the whole bitmap. A press only records its point; HandleMouseTick later hands
 * that point to the virtual SelectAt, which fills the attached input or calls the server-list
 * action. The panel variant shares the entries, the row arithmetic and the press timing, but
 * paints and selects in its own way.
 */
#include "gump/scroll_choice_gump.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/cliloc.h"
#include "core/ks_report.h"
#include "gump/background_painters.h"
#include "gump/button_gump.h"
#include "gump/control_bitmap.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/input_control_gump.h"
#include "gump/mouse_manager.h"
#include "gump/thumb_gump.h"

namespace {

constexpr int kThumbArt = 254;
constexpr int kUpArt = 250, kUpPressedArt = 251;
constexpr int kDownArt = 252, kDownPressedArt = 253;
constexpr int kTrackTopArt = 257, kTrackMiddleArt = 256, kTrackBottomArt = 255;
constexpr int kMarkerArts[3] = {2360, 2361, 2362};
constexpr int kMarkerX[3] = {26, 40, 54};
constexpr int kHoverHue = 53;
constexpr int kServerHoverHue = 33;
constexpr int kSortByMessage = 1044580;
constexpr uint16_t kWhite555 = 0x7FFF;

struct SortButton {
  int x, up, down, hover, tooltip, kind;
};
constexpr SortButton kSortButtons[3] = {{80, 2363, 2364, 2365, 100060, 0},
                                        {188, 2366, 2367, 2368, 100059, 1},
                                        {296, 2369, 2370, 2371, 100058, 2}};

// The cast is unchecked, so the callbacks below may only be given to buttons whose owner is a
// CScrollChoiceGump.
CScrollChoiceGump* AsList(CGump* owner) { return static_cast<CScrollChoiceGump*>(owner); }
void OnRowUp(CGump* owner) { AsList(owner)->ScrollRows(-1); }
void OnRowDown(CGump* owner) { AsList(owner)->ScrollRows(1); }

// A button callback receives nothing but its owner, so the sort kind is baked into one function
// per kind; kSortCallbacks is indexed by that kind.
template <int Kind>
void OnSortButton(CGump* owner) {
  CScrollChoiceGump* list = AsList(owner);
  if (list->serverActions.sort) list->serverActions.sort(Kind);
}
constexpr ButtonCallback kSortCallbacks[3] = {&OnSortButton<0>, &OnSortButton<1>, &OnSortButton<2>};

CButtonGump* AddArtButton(CGump* owner, int x, int y, int mode, ButtonCallback cb, int up, int down, int hover) {
  auto* b = new CButtonGump(x, y, owner, mode, 0, cb, up, down);
  b->hoverArt = hover;
  b->AddGump(owner);
  return b;
}

// Copies at most 79 characters and then writes the terminating zero, so a longer text is cut; a
// null source gives an empty text.
template <typename Char>
void CopyName(Char (&out)[CScrollChoiceGump::kNameBytes], const Char* in) {
  std::size_t n = 0;
  while (in && in[n] && n + 1 < CScrollChoiceGump::kNameBytes) {
    out[n] = in[n];
    ++n;
  }
  out[n] = 0;
}

}  // namespace

// Does not draw: the size is still 0 here, and a virtual call from a base constructor would not
// reach the subclass's Redraw. The subclass sets its fields and then draws.
CScrollChoiceGump::CScrollChoiceGump() : CGump(0, 0, nullptr, nullptr, 1, 0, 0) { debugName = "scrollchoice gump"; }

CScrollChoiceGump::CScrollChoiceGump(CGump* owner, int frameArt_, int x_, int y_, int w, int h,
                                     CInputControlGump* input, bool serverList, bool unicode)
    : CGump(x_, y_, nullptr, nullptr, 1, w, h) {
  debugName = "scrollchoice gump";
  notifyOwner = owner;
  frameArt = frameArt_;
  attachedInput = input;
  serverListMode = serverList ? 1 : 0;
  unicodeMode = unicode ? 1 : 0;
  InitChoices();
  scrollBarX = w - 19;
  scrollBarTop = 1;
  scrollBarBottom = serverListMode ? h - 68 : h - 20;
  // For w 400 and h 300, names span x 74 to 250, ping 260 to 310 and loss 320 to 370, while the
  // scroll bar begins at 381, just right of the 380 pixel wide frame. The wide left margin holds
  // the sort markers, which start at x 26, 40 and 54.
  if (serverListMode) {
    listRect = {74, 10, w - 150, h - 67};
    pingColumn = {w - 140, 10, w - 90, h - 67};
    lossColumn = {w - 80, 10, w - 30, h - 67};
  } else {
    listRect = {20, 10, w - 20, h - 30};
  }
  BuildScrollBar();
  if (serverListMode) BuildServerListControls();
  Redraw();
}

CScrollChoiceGump::~CScrollChoiceGump() {
  // The manager must not keep a pointer to a deleted modal gump.
  if (CGumpManager::Modal() == this) CGumpManager::Modal() = nullptr;
  // The owner is called from here, so an owner given together with an input must still exist when
  // the list is deleted.
  if (notifyOwner && attachedInput) notifyOwner->Reserved26();
  if (serverListMode && serverActions.closed) serverActions.closed(closedWithoutChoice != 0);
}

void CScrollChoiceGump::BuildScrollBar() {
  thumb = new CThumbGump(scrollBarX - 1, scrollBarTop + 21, true, scrollBarBottom, this, kThumbArt);
  thumb->AddGump(this);
  AddArtButton(this, scrollBarX - 1, scrollBarTop, CButtonGump::kAutoRepeat, &OnRowUp, kUpArt, kUpPressedArt, kUpArt);
  AddArtButton(this, scrollBarX - 1, scrollBarBottom, CButtonGump::kAutoRepeat, &OnRowDown, kDownArt,
               kDownPressedArt, kDownArt);
}

// The "Sort by:" label is made when the list is first drawn: a Unicode text loads the Unicode fonts,
// which a list made while a packet is read need not wait for.
void CScrollChoiceGump::BuildSortLabel() {
  sortLabel = new CUnicodeInputControlGump(0, height - 40, this, CInputControlGump::Size{160, 30}, 0, 80, 9, 902,
                                           false, false, false);
  sortLabel->colour = kWhite555;
  sortLabel->editor.readOnly = true;
  sortLabel->SetText(GetClilocString(kSortByMessage).c_str());
  sortLabel->AddGump(this);
}

void CScrollChoiceGump::BuildServerListControls() {
  for (const SortButton& s : kSortButtons) {
    CButtonGump* b =
        AddArtButton(this, s.x, height - 40, CButtonGump::kAutoRepeat, kSortCallbacks[s.kind], s.up, s.down, s.hover);
    b->tooltipId = s.tooltip;
  }
}

void CScrollChoiceGump::InitChoices() {
  count = 0;
  topIndex = 0;
  hoveredRow = -1;
  for (int i = 0; i < kMaxChoices; ++i) {
    ids[i] = 0;
    hues[i] = 0;
    // Clearing the first character is enough to make a text empty; the rest of the slot is left as
    // it was.
    names[i][0] = 0;
    wideNames[i][0] = 0;
    pingTexts[i][0] = 0;
    lossTexts[i][0] = 0;
  }
  for (int32_t& m : sortMarkers) m = -1;
  message[0] = 0;
  closedWithoutChoice = 1;
  font = 5;
}

// Does not redraw, so a batch of entries costs one painting: call Redraw after the last one.
bool CScrollChoiceGump::AddChoice(int id, const char* name, int hue, const char* pingText, const char* lossText) {
  if (count >= kMaxChoices) {
    KSReport::warning("CScrollChoiceGump::AddChoice: the list already holds %d choices; choice %d is left out.\n",
                      kMaxChoices, id);
    return false;
  }
  ids[count] = id;
  hues[count] = static_cast<uint16_t>(hue);
  if (name) CopyName(names[count], name);
  if (pingText) CopyName(pingTexts[count], pingText);
  if (lossText) CopyName(lossTexts[count], lossText);
  ++count;
  return true;
}

bool CScrollChoiceGump::AddChoice(int id, const char16_t* name, int hue) {
  // The cast picks the 8-bit overload, since a bare nullptr would fit both. That overload checks
  // the limit and advances count, so the wide name belongs in slot count - 1.
  if (!AddChoice(id, static_cast<const char*>(nullptr), hue)) return false;
  if (name) CopyName(wideNames[count - 1], name);
  return true;
}

void CScrollChoiceGump::SetMessage(const char* text) { CopyName(message, text ? text : ""); }

void CScrollChoiceGump::RowMetrics(int32_t& rowHeight, int32_t& baseline) const {
  int32_t w = 0, h = 0, base = 0;
  gumpsvc::Get().calcInfo(font, "Aq", &w, &h, &base);
  // A height of at least 1 keeps RowIn from dividing by zero and lets the drawing loops move down
  // with each row.
  rowHeight = std::max<int32_t>(h, 1);
  baseline = base;
}

int CScrollChoiceGump::RowIn(const ScreenRect& area, int px, int py) const {
  if (!RectHoldsPoint(area, px, py)) return -1;
  int32_t rowHeight = 1, baseline = 0;
  RowMetrics(rowHeight, baseline);
  // Rows are counted from the top of listRect whichever area was tested, so an area must share
  // that top. With topIndex 3, top 10 and rowHeight 18, a point at y 50 gives 3 + 40 / 18 = row 5.
  // Space below the last entry gives -1.
  const int row = topIndex + (py - listRect.top) / rowHeight;
  return row >= 0 && row < count ? row : -1;
}

int CScrollChoiceGump::RowAt(int px, int py) const {
  ScreenRect area = listRect;
  // The hover area runs on through the ping and loss columns, whereas SelectAt tests listRect
  // alone.
  if (serverListMode) area.right = lossColumn.right;
  return RowIn(area, px, py);
}

void CScrollChoiceGump::ScrollRows(int delta) {
  // The inner max keeps the upper bound at 0 for an empty list; std::clamp needs its bounds in
  // order.
  topIndex = std::clamp(topIndex + delta, 0, std::max(0, count - 1));
  Redraw();
  // The panel variant has no scroll bar, so its thumb stays null.
  if (thumb) thumb->SetPosition(topIndex, count);
}

void CScrollChoiceGump::DrawScrollTrack(FrameBitmap* b) const {
  const gumpsvc::Services& s = gumpsvc::Get();
  const DrawTarget t = FrameBitmapTarget(b);
  const ScreenRect all{0, 0, b->width, b->height};
  const int x = scrollBarX - 1;
  int32_t w = 0, upH = 0, topH = 0, midH = 0, bottomH = 0;
  s.gumpSize(kUpArt, w, upH);
  s.gumpSize(kTrackTopArt, w, topH);
  s.gumpSize(kTrackMiddleArt, w, midH);
  // Each call overwrites w, so the width used for the clip below is that of the bottom cap.
  s.gumpSize(kTrackBottomArt, w, bottomH);
  s.drawGump(SpanCopyTransparent, kTrackTopArt, all, x, upH, t);
  // The cap's last row lands on scrollBarBottom, where the down button starts: with
  // scrollBarBottom 180 and bottomH 30 it covers rows 151 to 180.
  const int bottomTop = scrollBarBottom - bottomH + 1;
  s.drawGump(SpanCopyTransparent, kTrackBottomArt, all, x, bottomTop, t);
  // Without a tile height the loop below would never advance.
  if (midH <= 0) return;
  // The middle tiles are clipped to this bar, so the last one cannot run into the bottom cap. When
  // the caps meet or overlap, the bar is empty and no tile is drawn.
  const ScreenRect bar{x, upH + topH, x + std::max<int32_t>(w, 1), std::max(bottomTop, upH + topH)};
  for (int y = upH + topH; y < bar.bottom; y += midH) s.drawGump(SpanCopyTransparent, kTrackMiddleArt, bar, x, y, t);
}

void CScrollChoiceGump::DrawMessage(FrameBitmap* b) const {
  if (!message[0]) return;
  gumpsvc::Get().drawStringWrap(28, height - 88, 6, 0, message, width - 40, FrameBitmapTarget(b),
                                {0, 0, b->width, b->height});
}

// The markers hold entry ids, not row numbers, so they stay with their entry wherever it is
// listed. One row can carry several, since each kind has its own x position.
void CScrollChoiceGump::DrawSortMarkers(int row, int top, FrameBitmap* b) const {
  for (int k = 0; k < 3; ++k)
    if (ids[row] == sortMarkers[k])
      gumpsvc::Get().drawGump(SpanCopyTransparent, kMarkerArts[k], {0, 0, b->width, b->height}, kMarkerX[k], top + 10,
                              FrameBitmapTarget(b));
}

void CScrollChoiceGump::DrawRowName(int row, int top, int baseline, int hue, const DrawTarget& t) const {
  if (unicodeMode) {
    gumpsvc::Get().drawWideStringEllips(listRect.left, top + baseline, font, hue, wideNames[row], t, listRect);
  } else {
    gumpsvc::Get().drawStringEllips(listRect.left, top + baseline, font, hue, names[row], t, listRect);
  }
}

void CScrollChoiceGump::Redraw() {
  FrameBitmap* b = ClearedControlBitmap(this);
  if (!b) return;
  DrawFrameRect(0, 0, width - 20, serverListMode ? height - 45 : height, frameArt, b, false);
  DrawScrollTrack(b);
  DrawMessage(b);
  const DrawTarget t = FrameBitmapTarget(b);
  int32_t rowHeight = 1, baseline = 0;
  RowMetrics(rowHeight, baseline);
  for (int row = topIndex; row < count; ++row) {
    const int top = listRect.top + (row - topIndex) * rowHeight;
    if (top >= listRect.bottom) break;
    const bool hovered = row == hoveredRow;
    if (serverListMode) {
      DrawSortMarkers(row, top, b);
      const int hue = hovered ? kServerHoverHue : kDefaultHue;
      // A stored hue of 0 means the default hue, and hovering overrides both. The ping and loss
      // texts ignore the entry's own hue.
      DrawRowName(row, top, baseline, hovered ? kServerHoverHue : (hues[row] ? hues[row] : kDefaultHue), t);
      gumpsvc::Get().drawString(pingColumn.left, top + baseline, font, hue, pingTexts[row], t, pingColumn);
      gumpsvc::Get().drawString(lossColumn.left, top + baseline, font, hue, lossTexts[row], t, lossColumn);
    } else {
      DrawRowName(row, top, baseline, hovered ? kHoverHue : (hues[row] ? hues[row] : kDefaultHue), t);
    }
  }
}

void CScrollChoiceGump::Draw(const ScreenRect& dirty) {
  if (!visible) return;
  if (serverListMode && !sortLabel) BuildSortLabel();
  DrawControlBitmap(this, dirty);
  // Children are drawn over the bitmap from the last one back along prev, so where two overlap the
  // earlier one in the chain ends on top.
  for (CGump* c = lastChild; c; c = c->prev) c->Draw(dirty);
}

int CScrollChoiceGump::HitTest(int px, int py) { return HitTestBitmapRect(this, px, py); }

void CScrollChoiceGump::HandleMouseMove(int px, int py) {
  ResetCursor(0);
  const int row = RowAt(px, py);
  // A repaint rebuilds the whole bitmap, so moves within the same row are skipped.
  if (row != hoveredRow) {
    hoveredRow = row;
    Redraw();
  }
}

void CScrollChoiceGump::HandleMouseMoveAway() {
  if (hoveredRow == -1) return;
  hoveredRow = -1;
  Redraw();
}

void CScrollChoiceGump::HandleLButtonDown(int px, int py) {
  pressX = px;
  pressY = py;
  pressed = 1;
  // Starting at 1 makes the first tick after the press select at once. The tick then resets it to
  // 0, so while the button stays down later selections come on every second tick.
  selectCountdown = 1;
  BringToFront(true);
  if (clickState == 1) {
    clickState = 2;
  } else {
    clickState = 1;
    firstClickTick = gumpsvc::Get().tickCount();
  }
}

void CScrollChoiceGump::HandleMouseTick() {
  const uint32_t now = gumpsvc::Get().tickCount();
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is
  // 32. A button still down once the double-click time has passed counts as held.
  if (clickState == 1 && now - firstClickTick > gumpsvc::Get().doubleClickTime()) {
    clickState = 0;
    if (pressed) held = 1;
  }
  if (!pressed) return;
  if (++selectCountdown < 2) return;
  selectCountdown = 0;
  // The selection may delete the list: nothing of it is touched afterwards.
  SelectAt(pressX, pressY);
}

void CScrollChoiceGump::HandleLButtonUp(int, int) {
  // Ends the repeated selection, since HandleMouseTick selects only while this is set.
  pressed = 0;
  if (held) {
    held = 0;
    clickState = 0;
  } else if (clickState == 2) {
    clickState = 0;
  }
  MouseManager::SetCapture(nullptr);
}

void CScrollChoiceGump::HandleRButtonUp(int, int) {
  if (!closeOnRightClick) return;
  MouseManager::SetCapture(nullptr);
  // Set again because an earlier choice in server-list mode may have cleared it; a right-click
  // close is thus reported as one without a choice.
  closedWithoutChoice = 1;
  delete this;
}

void CScrollChoiceGump::HandleScroll(int position, int range, CGump*) {
  // A thumb without room to move has a range of 0: the list then shows its top.
  int64_t top = range > 0 ? static_cast<int64_t>(position) * count / range : 0;
  // With 40 entries, position 50 of 200 gives row 10, and position 200 gives 40, which is held to
  // 39. The thumb is the source of this call, so unlike ScrollRows it is not placed again.
  topIndex = static_cast<int32_t>(std::clamp<int64_t>(top, 0, std::max(0, count - 1)));
  Redraw();
}

void CScrollChoiceGump::SelectAt(int px, int py) {
  const int row = RowIn(listRect, px, py);
  if (row < 0) return;
  // The input receives number and text before the owner is told, so the owner finds the new choice
  // in place. Deletion comes last, and the destructor then calls the owner once more.
  if (attachedInput) {
    attachedInput->editor.number = ids[row];
    attachedInput->SetText(names[row]);
    if (notifyOwner) notifyOwner->HandleChildNotify(attachedInput);
    delete this;
    return;
  }
  if (!serverListMode) return;
  // Cleared before the action runs, because the destructor reports this flag if the action ends
  // the list. The name passed on points into the list's own array, so it must be copied to outlive
  // the list.
  closedWithoutChoice = 0;
  if (serverActions.select) serverActions.select(ids[row], names[row]);
}

// ---- CPanelChoiceGump

CPanelChoiceGump::CPanelChoiceGump(int x_, int y_, int w, int h, CGump* owner, CInputControlGump* input, int art,
                                   bool unicode) {
  debugName = "panelchoice gump";
  x = x_;
  y = y_;
  restoreX = minimisedX = x_;
  restoreY = minimisedY = y_;
  width = w;
  height = h;
  // Rounds the width up to a multiple of 8: 150 becomes 152, and 152 stays.
  stride = (w + 7) & ~7;
  notifyOwner = owner;
  attachedInput = input;
  frameArt = art;
  unicodeMode = unicode ? 1 : 0;
  InitChoices();
  // Must follow InitChoices, which sets the font to 5.
  font = 9;
  listRect = {0, 0, w, h};
  Redraw();
}

void CPanelChoiceGump::Redraw() {
  FrameBitmap* b = ClearedControlBitmap(this);
  if (!b) return;
  const DrawTarget t = FrameBitmapTarget(b);
  if (frameArt > 0) gumpsvc::Get().drawGump(SpanCopyTransparent, frameArt, {0, 0, b->width, b->height}, 0, 0, t);
  DrawMessage(b);
  int32_t rowHeight = 1, baseline = 0;
  RowMetrics(rowHeight, baseline);
  for (int row = topIndex; row < count; ++row) {
    const int top = listRect.top + (row - topIndex) * rowHeight;
    if (top >= listRect.bottom) break;
    DrawSortMarkers(row, top, b);
    int hue = hues[row] ? hues[row] : kDefaultHue;
    if (pointerOver || row == hoveredRow) hue = kServerHoverHue;
    DrawRowName(row, top, baseline, hue, t);
  }
}

void CPanelChoiceGump::HandleMouseMove(int px, int py) {
  const bool wasOver = pointerOver != 0;
  // Set before the base handler runs, so that a redraw made there already uses the hover hue.
  pointerOver = 1;
  const int before = hoveredRow;
  CScrollChoiceGump::HandleMouseMove(px, py);
  // Entering the panel recolours all shown rows, but the base handler redraws only when the
  // hovered row changes. This covers an entry that leaves hoveredRow as it was.
  if (!wasOver && before == hoveredRow) Redraw();
}

void CPanelChoiceGump::HandleMouseMoveAway() {
  pointerOver = 0;
  hoveredRow = -1;
  // Unconditional, unlike the base version: the rows lose the hover hue even when no single row
  // was hovered.
  Redraw();
}

void CPanelChoiceGump::HandleLButtonDown(int px, int py) {
  CScrollChoiceGump::HandleLButtonDown(px, py);
  // The owner hears of each press, even one that hits no row; a selection is reported separately
  // from SelectAt.
  if (notifyOwner) notifyOwner->HandleChildNotify(this);
}

// The panel does not delete itself after a choice, so holding the button repeats the selection and
// its notices as ticks arrive. The owner is told first about the filled input, then about the
// panel.
void CPanelChoiceGump::SelectAt(int px, int py) {
  const int row = RowIn(listRect, px, py);
  if (row < 0 || !attachedInput) return;
  attachedInput->editor.number = ids[row];
  attachedInput->SetText(names[row]);
  if (notifyOwner) {
    notifyOwner->HandleChildNotify(attachedInput);
    notifyOwner->HandleChildNotify(this);
  }
}
