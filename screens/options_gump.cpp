/*
 * Runs the options window: its tabs, scrolling option rows, bottom buttons, and the filter and
 * macro pages. Redraw paints the frame, tabs, texts and visible rows of the current tab into the
 * window's bitmap; Draw copies that bitmap to the screen and then draws the children of the
 * current page. Clicks find their row through the same layout that Redraw uses, so both must see
 * the same tab, scroll position and text style. Rows and pages hold edited values until Apply
 * stores them, and closing without Apply drops them.
 */
#include "screens/options_gump.h"

#include <algorithm>

#include "core/ks_report.h"
#include "core/language_manager.h"
#include "core/saved_options.h"
#include "core/view_state.h"
#include "gump/background_painters.h"
#include "gump/button_callbacks.h"
#include "gump/button_gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "screens/macro_editor.h"
#include "screens/options_filter_page.h"
#include "screens/options_hue_picker.h"

namespace {

constexpr int kFrameArt = 2600;
constexpr int kFrameX = 50, kFrameWidth = 550, kFrameHeight = 450;
constexpr int kHeight = 480;
constexpr int kTitleY = 20;
constexpr int kDescriptionX = 70, kDescriptionY = 50;
constexpr int kScrollBarX = 565, kScrollBarY = 45, kScrollBarLength = 360;
constexpr int kBottomButtonsY = 405;

constexpr int kCloseId = 20, kOkId = 21, kApplyId = 22, kDefaultsId = 23;

const gumpsvc::UnicodeTextSettings kTextStyle{0, 6, false};

struct ArtSize {
  int32_t w = 0, h = 0;
};
ArtSize SizeOf(int art) {
  ArtSize s;
  gumpsvc::Get().gumpSize(art, s.w, s.h);
  return s;
}

// One piece with a size is enough; without any, no scroll bar is built and scrollBar must be
// tested before use.
bool ScrollBarArtExists() {
  for (int art : {255, 256, 257}) {
    const ArtSize s = SizeOf(art);
    if (s.w || s.h) return true;
  }
  return false;
}

// The side pieces' widths and 555, but never narrower than the scroll bar's right edge: a child
// outside the window's rectangle would stay on the screen after the window closes.
int WindowWidth() {
  // If both side pieces were 20 wide the sides give 595, and a 15 wide scroll bar ends at 580, so
  // 595 wins. With side art missing the sides give 555 and the bar's 580 wins.
  const int sides = SizeOf(203).w + SizeOf(202).w + 555;
  return ScrollBarArtExists() ? std::max(sides, kScrollBarX + std::max(SizeOf(257).w, 1)) : sides;
}

}  // namespace

TabPlace OptionsTabPlace(int tab, int windowWidth) {
  static constexpr int kCurrent[OptionsGump::kTabs] = {217, 219, 221, 223, 236, 225, 227, 229, 231, 234};
  static constexpr int kOther[OptionsGump::kTabs] = {218, 220, 222, 224, 237, 226, 228, 230, 232, 235};
  // Tabs 0 to 4 stand down the left side and 5 to 9 down the right, 66 pixels apart. Tab 7 has row
  // 2, so it stands at y 45 + 132 = 177, 57 pixels in from the right edge.
  const int row = tab % 5;
  const int x = tab < 5 ? 10 : windowWidth - 57;
  return {kCurrent[tab], kOther[tab], x, 45 + 66 * row};
}

CGump* NewOptionsGump() { return new OptionsGump; }

void RegisterOptionsWindow() {
  CGumpManager::RegisterWindowFactory(OptionsGump::kGumpId,
                                      [](CObj*, int, CGump*, int, int) -> CGump* { return NewOptionsGump(); });
}

// The order matters: the description comes first because the filter page takes its labels from the
// rows, and the width must be known before the window is centred and its bitmap made. The closing
// Redraw is separate because SelectTab returns without painting when the tab is already current.
OptionsGump::OptionsGump() : CGump(0, 0, nullptr, nullptr, 1, 0, 0) {
  debugName = "OptionsGump";
  LoadDescription();
  width = WindowWidth();
  height = kHeight;
  stride = width;
  x = (GetScreenWidth() - width) / 2;
  y = (GetScreenHeight() - height) / 2;
  SetFrameBitmap(0, width, height);
  AddBottomButtons();
  BuildFilterPage();
  BuildMacroPage();
  if (ScrollBarArtExists()) {
    scrollBar = new OptScrollBar(this, this);
    scrollBar->SetRect(kScrollBarX, kScrollBarY, kScrollBarLength);
  }
  SelectTab(0);
  Redraw();
}

OptionsGump::~OptionsGump() {
  macros.reset();
  pendingColourRow = nullptr;
  // The picker can have been destroyed on its own, leaving this pointer stale, so the registry is
  // asked before it is deleted. The pending row is cleared first, so an answer during the deletion
  // cannot reach a row.
  if (huePicker && PointerRegistry::Instance().Contains(huePicker)) delete huePicker;
  huePicker = nullptr;
  rows.clear();
  filters.reset();
}

void OptionsGump::AddItem(std::unique_ptr<OptionItem> row) {
  // MakeOptionItem gives null for a check box or colour whose key names no option; such rows are
  // dropped here.
  if (row) rows.push_back(std::move(row));
}

void OptionsGump::LoadDescription() {
  LanguageSection* section = LanguageManager::loadSection("options", LanguageManager::getUserLanguageCodeString(),
                                                          "options", false, false, false);
  // Without the language section the window opens with no rows.
  if (!section) return;
  const OptionDescription d = ParseOptionDescription([section](int32_t n) { return section->getStr(n, true); });
  notice = d.notice;
  tabNames = d.tabNames;
  tabDescriptions = d.tabDescriptions;
  rows.reserve(d.rows.size());
  for (const OptionRowSpec& spec : d.rows) AddItem(MakeOptionItem(spec, this));
}

void OptionsGump::AddBottomButtons() {
  struct Button {
    int x, up, down, hover, id;
  };
  static constexpr Button kButtons[] = {
      {164, 243, 241, 242, kCloseId},
      {258, 239, 240, 238, kApplyId},
      {356, 246, 244, 245, kDefaultsId},
      {453, 249, 248, 247, kOkId},
  };
  for (const Button& b : kButtons) {
    auto* button = new CButtonGump(b.x, kBottomButtonsY, this, CButtonGump::kPush, 0, &CallHandleButtonPress, b.up, b.down);
    button->hoverArt = b.hover;
    button->buttonId = b.id;
    button->reportFlag = 1;
    button->AddGump(this);
  }
}

int OptionsGump::RowCount(int tab) const {
  return static_cast<int>(std::count_if(rows.begin(), rows.end(), [tab](const auto& r) { return r->tab == tab; }));
}

// Places the current tab's rows from kRowsTop down and stops at the first one that would pass
// kRowsBottom. Heights come from measured text, so the caller must have the rows' text style in
// force.
std::vector<OptionsGump::LaidOutRow> OptionsGump::LayOutRows() {
  std::vector<LaidOutRow> out;
  int y = kRowsTop;
  int count = 0;
  for (const auto& row : rows) {
    if (row->tab != currentTab) continue;
    // scroll counts rows, not pixels: with scroll 2 the tab's first and second rows are skipped
    // and the third starts at kRowsTop.
    if (++count <= scroll) continue;
    const int bottom = y + row->GetHeight();
    if (bottom > kRowsBottom) break;
    out.push_back({row.get(), y, bottom});
    y = bottom;
  }
  return out;
}

void OptionsGump::DrawTabs(FrameBitmap* b) const {
  const DrawTarget t = FrameBitmapTarget(b);
  const ScreenRect all{0, 0, b->width, b->height};
  for (int tab = 0; tab < kTabs; ++tab) {
    const TabPlace p = OptionsTabPlace(tab, width);
    gumpsvc::Get().drawGump(SpanCopyTransparent, tab == currentTab ? p.currentArt : p.otherArt, all, p.x, p.y, t);
  }
}

void OptionsGump::Redraw() {
  FrameBitmap* b = CurrentBitmap();
  if (!b) return;
  // Zero is the transparent pixel, so parts of the window that nothing is drawn on let the screen
  // below show through.
  std::fill(b->pixels, b->pixels + static_cast<std::size_t>(b->width) * b->height, uint16_t{0});
  DrawFrameRect(kFrameX, 0, kFrameWidth, kFrameHeight, kFrameArt, b, false);
  DrawTabs(b);
  gumpsvc::UnicodeTextScope style(kTextStyle);
  const ScreenRect clip{0, 0, b->width, b->height};
  const DrawTarget t = FrameBitmapTarget(b);
  if (currentTab >= 0) {
    const std::u16string& name = tabNames[static_cast<std::size_t>(currentTab)];
    const int w = gumpsvc::Get().unicodeWidth(name.c_str());
    gumpsvc::Get().unicodeDraw(name.c_str(), (width - w) / 2, kTitleY, kOptionTextColour, t, clip);
    gumpsvc::Get().unicodeDrawWrap(tabDescriptions[static_cast<std::size_t>(currentTab)].c_str(), width - 150,
                                   kDescriptionX, kDescriptionY, kOptionTextColour, t, clip);
  }
  // Saved after the frame and texts but before the rows, so that RestoreRowBand can wipe a single
  // row's band.
  rowBackground.assign(b->pixels, b->pixels + static_cast<std::size_t>(b->width) * b->height);
  for (const LaidOutRow& r : LayOutRows()) r.row->Draw(b, r.top, clip);
}

void OptionsGump::RestoreRowBand(int bandY, int bandHeight) {
  FrameBitmap* b = CurrentBitmap();
  // A background saved for another bitmap size, or none yet, is not used, since the copy would run
  // past its end.
  if (!b || rowBackground.size() != static_cast<std::size_t>(b->width) * b->height) return;
  const int top = std::clamp(bandY, 0, int{b->height}), bottom = std::clamp(bandY + bandHeight, 0, int{b->height});
  std::copy(rowBackground.begin() + static_cast<std::ptrdiff_t>(top) * b->width,
            rowBackground.begin() + static_cast<std::ptrdiff_t>(bottom) * b->width,
            b->pixels + static_cast<std::size_t>(top) * b->width);
}

void OptionsGump::SelectTab(int tab) {
  if (tab == currentTab || tab < 0 || tab >= kTabs) return;
  // The macro and filter tabs show their children by page number, so leaving them resets the page
  // to hide those children.
  if (currentTab == kMacroTab || currentTab == kFilterTab) page = 0;
  currentTab = tab;
  scroll = scrollRange = 0;
  // The last row can be scrolled up to the top: 8 rows give positions 0 to 7.
  if (tab != kMacroTab && tab != kFilterTab) scrollRange = std::max(0, RowCount(tab) - 1);
  if (scrollBar) scrollBar->SetThumbPos(0, scrollRange);
  Redraw();
  if (tab == kMacroTab) page = kMacroTab;
  if (tab == kFilterTab) page = FilterPageToShow(*this);
}

void OptionsGump::OnScrollStep(int direction, CGump*) {
  const int before = scroll;
  if (direction == 1 && scroll < scrollRange) ++scroll;
  if (direction == 0 && scroll > 0) --scroll;
  if (scroll == before) return;
  if (scrollBar) scrollBar->SetThumbPos(scroll, scrollRange);
  Redraw();
}

void OptionsGump::OnScrollPos(int position, int length, CGump*) {
  if (length <= 0) return;
  // Scales the thumb's position to a row number, rounding down: 90 of 360 with range 7 is 630 /
  // 360, row 1. The product is taken in 64 bits so that it cannot overflow before the division.
  scroll = std::clamp(static_cast<int>(static_cast<int64_t>(position) * scrollRange / length), 0, scrollRange);
  Redraw();
}

int OptionsGump::TabAt(int px, int py) const {
  for (int tab = 0; tab < kTabs; ++tab) {
    const TabPlace p = OptionsTabPlace(tab, width);
    const int art = tab == currentTab ? p.currentArt : p.otherArt;
    const ArtSize s = SizeOf(art);
    if (px < p.x || py < p.y || px >= p.x + s.w || py >= p.y + s.h) continue;
    // Inside the art's rectangle only drawn pixels count, so a click on a transparent corner falls
    // through to whatever else is there.
    if (gumpsvc::Get().gumpPixel(art, px - p.x, py - p.y) != 0) return tab;
  }
  return -1;
}

void OptionsGump::HandleLButtonDown(int px, int py) {
  pressed = 1;
  pressX = px;
  pressY = py;
  BringToFront();
  const int tab = TabAt(px, py);
  if (tab >= 0) {
    SelectTab(tab);
    return;
  }
  draggedRow = nullptr;
  std::vector<LaidOutRow> laidOut;
  {
    gumpsvc::UnicodeTextScope style(kTextStyle);
    // Laid out in the same style Redraw uses, or the measured heights would differ from those on
    // the screen. The scope closes before a row's OnClick runs.
    laidOut = LayOutRows();
  }
  for (const LaidOutRow& r : laidOut) {
    // The bottom is exclusive, so a shared edge belongs to the lower row.
    if (py < r.top || py >= r.bottom) continue;
    if (r.row->OnClick(px, py, r.top)) {
      // The row's top is kept with it, so drag events still go to this row after the pointer has
      // left its band.
      draggedRow = r.row;
      draggedRowTop = r.top;
    }
    break;
  }
}

void OptionsGump::HandleMouseDrag(int px, int py) {
  if (!pressed) return;
  if (draggedRow) {
    draggedRow->OnClick(px, py, draggedRowTop);
    return;
  }
  // A press that no row claimed drags the window, by the distance from the press point.
  MoveGump(px - pressX, py - pressY, true, nullptr, true);
}

void OptionsGump::HandleLButtonUp(int, int) {
  pressed = 0;
  draggedRow = nullptr;
  MouseManager::SetCapture(nullptr);
}

void OptionsGump::HandleRButtonUp(int, int) {
  MouseManager::SetCapture(nullptr);
  // The object is gone after this, so no member may be touched.
  delete this;
}

void OptionsGump::Draw(const ScreenRect& dirty) {
  if (!visible) return;
  const DrawTarget& target = CGumpManager::CurrentTarget();
  const ScreenRect r = ScreenRectOf();
  const FrameBitmap* b = CurrentBitmap();
  if (b && target.Valid() && RectsOverlap(r, dirty)) {
    // The part to copy is the overlap of the bitmap, the dirty rectangle and the target's bounds.
    // With the window at x 100 and the dirty area from 130, each line is read from bitmap column
    // 30 on.
    const int32_t left = std::max({r.left, dirty.left, target.bounds.left});
    const int32_t top = std::max({r.top, dirty.top, target.bounds.top});
    const int32_t right = std::min({r.left + int32_t{b->width}, dirty.right, target.bounds.right});
    const int32_t bottom = std::min({r.top + int32_t{b->height}, dirty.bottom, target.bounds.bottom});
    for (int32_t row = top; row < bottom && left < right; ++row)
      SpanCopyTransparent(target.At(left, row), b->pixels + static_cast<std::size_t>(row - r.top) * b->width + (left - r.left),
                          right - left);
  }
  if (minimised) return;
  // Page 0 children, such as the bottom buttons if left at that page, are drawn whatever page the
  // window shows.
  for (CGump* c = lastChild; c; c = c->prev)
    if (c->page == 0 || c->page == page) c->Draw(dirty);
}

void OptionsGump::HandleButtonPress(int buttonId) {
  KSReport::trace("OptionsGump::HandleButtonPress: begin. param=%d\n", buttonId);
  switch (buttonId) {
    // Close and OK return at once because the id tests below the switch use the window, which no
    // longer exists.
    case kCloseId: delete this; return;
    case kOkId:
      Apply();
      delete this;
      return;
    case kApplyId: Apply(); return;
    case kDefaultsId: RestoreDefaults(); return;
    default: break;
  }
  // Ids are shared by all the window's buttons: 1 to 5 belong to the filter page, 10 to 13 to the
  // macro page and 20 to 23 to the bottom row, so a new button needs a free one.
  if (buttonId >= 1 && buttonId <= 5) HandleFilterPageButton(*this, buttonId);
  if (buttonId >= 10 && buttonId <= 13) HandleMacroButton(*this, buttonId);
}

void OptionsGump::HandleChildNotify(CGump* child) { HandleMacroPageNotify(*this, child); }

void OptionsGump::Apply() {
  KSReport::trace("OptionsGump::Apply: begin.\n");
  KSReport::trace("OptionsGump::Apply: handle generic items.\n");
  // Cleared before anything is stored, so the notice at the end appears only if this Apply raised
  // the flag.
  OptionsChangedFlag() = false;
  for (const auto& row : rows) row->Apply();
  KSReport::trace("OptionsGump::Apply: handle macros.\n");
  // The edited macros must be taken over before SaveMacroList writes them.
  ApplyMacroPage(*this);
  KSReport::trace("OptionsGump::Apply: save macros.\n");
  SaveMacroList();
  KSReport::trace("OptionsGump::Apply: handle filters.\n");
  ApplyFilterPage(*this);
  KSReport::trace("OptionsGump::Apply: save config options.\n");
  CGumpManager::SaveDesktop();
  gumpsvc::Get().invalidateScreen();
  if (OptionsChangedFlag()) CGumpManager::ShowMessageBox(notice.c_str(), nullptr, true, false);
}

void OptionsGump::RestoreDefaults() {
  // Rows report changes while they reload, so the window repaints at most once however many
  // changed. Other tabs keep their values.
  redrawNeeded = 0;
  for (const auto& row : rows)
    if (row->tab == currentTab) row->Reload();
  if (redrawNeeded) Redraw();
  if (currentTab == kFilterTab) RestoreFilterPageDefaults(*this);
}

void OptionsGump::ColourRowClicked(ColorOptionItem* row, bool onSwatch) {
  // While a picker is open a further click only brings it back within the screen; the row it was
  // opened for stays the one that gets the answer.
  if (huePicker && PointerRegistry::Instance().Contains(huePicker)) {
    huePicker->ClampToScreen();
    return;
  }
  huePicker = nullptr;
  if (!onSwatch) return;
  huePicker = OpenOptionsHuePicker(*this);
  // Set only when a picker really opened, so no row is left waiting for an answer.
  if (huePicker) pendingColourRow = row;
}

void OptionsGump::OnHuePicked(int hue) {
  // A cancelled pick arrives as -1 and is passed on too; the row deals with it.
  if (pendingColourRow) pendingColourRow->TakePickedHue(hue);
  pendingColourRow = nullptr;
  huePicker = nullptr;
}

// The null test keeps a null gump from matching when there is no key field.
bool OptionsGump::IsMacroKeyField(const CGump* gump) const { return gump && gump == MacroKeyField(*this); }
