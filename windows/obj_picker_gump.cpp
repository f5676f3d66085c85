/*
 * Shows a menu of items as a row of pictures painted into the gump's own bitmap, slides it, and
 * reports the choice when the gump is destroyed. The constructor paints the background and the
 * question once; DrawItems then repaints the row alone. ScrollLeft and ScrollRight merely set up a
 * slide, and Update moves it one step per call until it is done. While scrolling is not 0 the
 * arrows do nothing and EntryAt finds no entry, so a choice is made on a row at rest. The button
 * handlers delete the gump, so chosen must be set before that.
 */
#include "windows/obj_picker_gump.h"

#include <algorithm>

#include "core/color_string.h"
#include "gump/button_gump.h"
#include "gump/gump_services.h"
#include "gump/input_control_gump.h"
#include "gump/mouse_manager.h"
#include "net/window_packets.h"
#include "render/pixel_format.h"
#include "windows/item_actions.h"
#include "world/def_tables.h"
#include "world/obj.h"

namespace {

constexpr int kTextFont = 1, kTextHue = 902;

void OnObjPickerScrollLeft(CGump* owner) { static_cast<CObjPickerGump*>(owner)->ScrollLeft(); }
void OnObjPickerScrollRight(CGump* owner) { static_cast<CObjPickerGump*>(owner)->ScrollRight(); }

// Static art of an item graphic, or of 0x4000 when it is missing; false when both are.
bool ItemArt(int graphic, gumpsvc::ArtImage& art) {
  // Static art starts at index 0x4000 and indexes end at 0xFFFF, so graphics up to 0xBFFF can have
  // a picture; 0xC000 goes straight to the fallback.
  if (graphic >= 0 && graphic + 0x4000 <= 0xFFFF && gumpsvc::Get().getArt(graphic + 0x4000, art)) return true;
  return gumpsvc::Get().getArt(0x4000, art);
}

}  // namespace

CObjPickerGump::CObjPickerGump(int nx, int ny, const std::string& q, uint32_t serial, uint16_t id,
                               std::vector<Entry> items)
    : CGump(nx, ny, nullptr, nullptr, 1, 1, 1), menuSerial(serial), menuId(id), question(q.substr(0, kQuestionBytes)),
      entries(std::move(items)) {
  debugName = "objpicker gump";
  artId = -1;
  if (entries.size() > 255) entries.resize(255);
  for (Entry& e : entries) {
    if (e.name.empty())
      if (const char* tile = GetItemTileName(e.graphic, false)) e.name = tile;
    if (e.name.size() > kNameBytes) e.name.resize(kNameBytes);
  }
  const gumpsvc::ArtSize size = gumpsvc::GumpArtSize(kBackgroundArt);
  // Missing background art would give size 0; at least one pixel is kept so that there is a bitmap
  // to draw into.
  width = stride = std::max<int32_t>(size.w, 1);
  height = std::max<int32_t>(size.h, 1);
  FrameBitmap* b = SetFrameBitmap(0, width, height);
  const DrawTarget t = FrameBitmapTarget(b);
  const ScreenRect all{0, 0, b->width, b->height};
  gumpsvc::Get().drawGump(SpanCopy, kBackgroundArt, all, 0, 0, t);
  int32_t w = 0, h = 0, baseline = 0;
  gumpsvc::Get().calcInfo(kTextFont, question.c_str(), &w, &h, &baseline);
  // drawString is given the baseline, so the measured one is added to put the top of the text at
  // 18.
  gumpsvc::Get().drawString(39, 18 + baseline, kTextFont, kTextHue, question.c_str(), t, all);

  nameLine = new CInputControlGump(39, 103, this, CInputControlGump::Size{218, 16}, 0, 30, kTextFont, kTextHue, false,
                                   false, false);
  nameLine->editor.readOnly = true;
  nameLine->AddGump(this);
  // Drawn after the background, which would otherwise cover the row in the shared bitmap.
  DrawItems();
  // A held arrow repeats, but calls during a slide are ignored, so the row still moves one whole
  // entry at a time.
  leftArrow = new CButtonGump(CButtonGump::Rect{22, 61, 35, 79}, this, CButtonGump::kAutoRepeat, 0, &OnObjPickerScrollLeft);
  leftArrow->AddGump(this);
  rightArrow =
      new CButtonGump(CButtonGump::Rect{261, 61, 274, 79}, this, CButtonGump::kAutoRepeat, 0, &OnObjPickerScrollRight);
  rightArrow->AddGump(this);
}

CObjPickerGump::~CObjPickerGump() {
  if (!GameConnectionExists()) return;
  // Without a valid choice the answer carries choice 0 with the graphic and hue of an empty entry,
  // both 0. The choice counts from 1: chosen 3 sends entries[2].
  const bool made = chosen >= 1 && chosen <= static_cast<int32_t>(entries.size());
  const Entry none;
  const Entry& e = made ? entries[static_cast<std::size_t>(chosen - 1)] : none;
  PacketBuffer p;
  BuildMenuChoice(p, menuSerial, menuId, static_cast<uint16_t>(made ? chosen : 0), e.graphic, e.hue);
  SendWindowPacket(p);
}

int CObjPickerGump::EntryWidth(int entry) const {
  gumpsvc::ArtImage art;
  if (entry < 0 || entry >= static_cast<int>(entries.size())) return kMissingArtWidth;
  return ItemArt(entries[static_cast<std::size_t>(entry)].graphic, art) ? art.width : kMissingArtWidth;
}

void CObjPickerGump::DrawItems() {
  FrameBitmap* b = FrameAt(0);
  if (!b) return;
  // kRow includes its last column and row, while the loops here stop before theirs, hence the + 1;
  // the bitmap's size limits both.
  const ScreenRect row{kRow.left, kRow.top, std::min<int>(kRow.right + 1, b->width), std::min<int>(kRow.bottom + 1, b->height)};
  // The fill is almost black but not 0, because HitTest takes a pixel of 0 as a miss and gaps
  // between the pictures would let the mouse through.
  const uint16_t fill = RGBTo16(8, 8, 8);
  for (int y = row.top; y < row.bottom; ++y)
    for (int x = row.left; x < row.right; ++x) b->pixels[static_cast<std::size_t>(y) * b->width + x] = fill;
  const DefTable* aliases = DefTableSet::Table(DefKind::Art);
  const bool to565 = Use565();
  // During a slide the first picture starts left of the row: an offset of 10 puts it at 30, and
  // its first 10 columns are cut off.
  int x = kRow.left - (scrolling ? scrollOffset : 0);
  for (std::size_t i = static_cast<std::size_t>(std::max(firstVisible, 0)); i < entries.size() && x <= kRow.right; ++i) {
    int graphic = entries[i].graphic;
    int hue = entries[i].hue;
    if (aliases && graphic + 0x4000 <= 0xFFFF)
      if (const DefEntry* alias = aliases->FindEntry(static_cast<uint16_t>(graphic + 0x4000))) {
        // The alias table is keyed by static art index, so 0x4000 is added for the lookup and
        // taken off the result. The alias's hue applies just where the entry has none of its own.
        graphic = aliases->GetAlias(static_cast<uint16_t>(graphic + 0x4000), 0) - 0x4000;
        if (hue == 0) hue = alias->hue;
      }
    if (graphic > 0x4000) continue;
    gumpsvc::ArtImage art;
    if (!ItemArt(graphic, art)) {
      x += kMissingArtWidth;
      continue;
    }
    // Centred in the 44 pixels from 47 to 91: a picture 20 high starts at 47 + 24 / 2 = 59. One of
    // 44 or more starts at the top and is clipped below.
    const int top = kRow.top + art.height < kRow.bottom ? kRow.top + (kRow.bottom - kRow.top - art.height) / 2 : kRow.top;
    if (hue) gumpsvc::SetSpanHue(hue);
    for (int r = 0; r < art.height; ++r) {
      const int y = top + r;
      if (y < row.top || y >= row.bottom) continue;
      const int from = std::max(x, row.left), to = std::min(x + art.width, row.right);
      if (from >= to) continue;
      uint16_t* dst = b->pixels + static_cast<std::size_t>(y) * b->width + from;
      const uint16_t* src = art.pixels.data() + static_cast<std::size_t>(r) * art.width + (from - x);
      // Only the item's own pixels are drawn (and converted on a 5-6-5 display); the fill stays.
      uint16_t line[2048];
      // The row is at most 218 pixels wide, so a clipped line fits the buffer with room to spare.
      const int n = std::min(to - from, 2048);
      std::copy_n(dst, n, line);
      (hue ? SpanHue : SpanCopy)(line, src, n);
      for (int k = 0; k < n; ++k)
        if (src[k]) dst[k] = to565 ? Convert555To565(line[k]) : line[k];
    }
    x += art.width;
  }
}

void CObjPickerGump::ScrollLeft() {
  if (scrolling || firstVisible <= 0) return;
  // The entry coming in becomes the first at once and starts almost wholly hidden. With a width of
  // 46 the offset is 45 and the step -10, so Update goes 35, 25, 15, 5, then by 3 to 2 and -1,
  // where it stops.
  --firstVisible;
  scrolling = -1;
  gumpsvc::ArtImage art;
  if (ItemArt(entries[static_cast<std::size_t>(firstVisible)].graphic, art)) {
    scrollOffset = art.width - 1;
    scrollStep = (art.width - 6) / -4;
  } else {
    scrollOffset = kMissingArtWidth - 1;
    scrollStep = -9;
  }
  // A narrow picture would give a step of 0 and a slide that never ends.
  scrollStep = std::min(scrollStep, -1);
}

void CObjPickerGump::ScrollRight() {
  // The last entry can't be scrolled away. The test also turns back an empty list, so the index
  // below is valid.
  if (scrolling || firstVisible + 1 >= static_cast<int32_t>(entries.size())) return;
  scrolling = 1;
  scrollOffset = 1;
  gumpsvc::ArtImage art;
  // With a width of 46 the step is 10: the offset goes from 1 to 11, 21, 31, 41, then by 3 to 44
  // and 47, and ends at 45 or more.
  scrollStep = ItemArt(entries[static_cast<std::size_t>(firstVisible)].graphic, art) ? (art.width - 6) / 4 : 9;
  // A picture 9 wide would give (9 - 6) / 4 = 0 and never move.
  scrollStep = std::max(scrollStep, 1);
}

void CObjPickerGump::Update() {
  if (!scrolling) return;
  const int w = EntryWidth(firstVisible);
  if (scrolling < 0) {
    scrollOffset += scrollOffset > 6 ? scrollStep : -3;
    if (scrollOffset <= 0) scrolling = 0;
  } else {
    scrollOffset += scrollOffset < w - 6 ? scrollStep : 3;
    if (scrollOffset >= w - 1) {
      scrolling = 0;
      // The entry going out stays the first until its slide ends, since it is still partly in
      // view; ScrollLeft changes firstVisible at the start instead.
      ++firstVisible;
    }
  }
  // Runs after the final step too: with scrolling back at 0 DrawItems ignores the leftover offset
  // and the row comes to rest exactly at its left edge.
  DrawItems();
}

int CObjPickerGump::EntryAt(int px, int py) const {
  if (scrolling || px < kRow.left || px > kRow.right || py < kRow.top || py > kRow.bottom) return -1;
  // The widths are taken off the distance until it falls below 0. With widths 44 and 30, px 100
  // gives 60, then 16, then -14, which is entry 1. A point past the last entry gives -1.
  int rest = px - kRow.left;
  for (int i = std::max(firstVisible, 0); i < static_cast<int>(entries.size()) && rest > 0; ++i) {
    rest -= EntryWidth(i);
    if (rest < 0) return i;
  }
  return -1;
}

int CObjPickerGump::HitTest(int px, int py) { return FramePixel(CurrentBitmap(), px, py) != 0; }

void CObjPickerGump::HandleLButtonDown(int px, int py) { clicks.ClickTimerPress(*this, px, py); }

void CObjPickerGump::HandleMouseDrag(int px, int py) {
  if (clicks.Dragging() && clicks.Pressed()) MoveGump(px - pressX, py - pressY);
}

void CObjPickerGump::HandleLButtonUp(int px, int py) {
  if (clicks.ClickTimerRelease() == ClickMachine::Event::DoubleClick) {
    const int entry = EntryAt(px, py);
    if (entry >= 0) {
      chosen = entry + 1;
      // The capture is let go before the delete so that the mouse manager is not left with a dead
      // gump. The destructor sends the choice, and nothing here may touch members afterwards.
      MouseManager::SetCapture(nullptr);
      delete this;
      return;
    }
  }
  MouseManager::SetCapture(nullptr);
}

void CObjPickerGump::HandleRButtonUp(int, int) {
  MouseManager::SetCapture(nullptr);
  // chosen is still 0 here, so the destructor answers that nothing was picked.
  delete this;
}

void CObjPickerGump::HandleMouseMove(int px, int py) {
  ResetCursor(0);
  const int entry = EntryAt(px, py);
  // The name is redrawn when the entry changes, not on every move. During a slide EntryAt gives
  // -1, so a move then blanks the name.
  if (entry == hovered) return;
  hovered = entry;
  nameLine->SetText(entry >= 0 ? entries[static_cast<std::size_t>(entry)].name.c_str() : "");
  nameLine->Redraw();
}
