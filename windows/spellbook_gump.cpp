/*
 * Paints a spellbook as a spread of two pages and turns mouse input into page turns, casts and
 * torn-out icons. The index pages, one per circle, come first, followed by one page per spell in
 * the order of the container's contents. That list is read afresh at each use, so an index into it
 * holds only while the contents stay the same. leftPage is kept odd, and after a change of page or
 * contents RedrawPages has to run, as it renews both pageCount and the picture.
 */
#include "windows/spellbook_gump.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gump/button_callbacks.h"
#include "gump/button_gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_screen.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "windows/item_actions.h"
#include "windows/reading_windows.h"
#include "windows/spell_icon_gump.h"
#include "windows/window_frames.h"
#include "world/container_obj.h"
#include "world/dynamic_obj.h"
#include "world/last_used.h"
#include "world/obj.h"
#include "world/spell_table.h"

namespace {

constexpr int kMinimisedArt = 2234, kBackArt = 2235, kForwardArt = 2236, kFirstTabArt = 2225;
constexpr int kLeftMarkTop = 2221, kRightMarkTop = 2222, kLeftMark = 2223, kRightMark = 2224, kDotArt = 2101;
constexpr int kTabX[8] = {58, 93, 130, 164, 227, 260, 297, 332};
constexpr int kTabY = 175;
// The page edges are inclusive pixel positions, shared by painting and hit testing, so both must
// change together.
constexpr int kLeftX = 62, kLeftEnd = 182, kRightX = 225, kRightEnd = 348, kPageTop = 10, kPageBottom = 194;
constexpr uint8_t kCastFromBook = 0x27;
constexpr int kDragSlop = 4;

// The sample text has a tall letter and one with a descender, so its measures stand for a full
// line of the font.
int Baseline(int font) {
  int32_t w = 0, h = 0, b = 0;
  gumpsvc::Get().calcInfo(font, "Aq", &w, &h, &b);
  return b;
}
int LineHeight(int font) {
  int32_t w = 0, h = 0, b = 0;
  gumpsvc::Get().calcInfo(font, "Aq", &w, &h, &b);
  return h;
}
int TextWidth(int font, const char* text) {
  int32_t w = 0, h = 0, b = 0;
  gumpsvc::Get().calcInfo(font, text, &w, &h, &b);
  return w;
}
// A page number made odd (the left page of a spread).
int LeftOf(int page) { return page % 2 == 0 ? page - 1 : page; }

}  // namespace

CSpellbookGump::CSpellbookGump(int x_, int y_, CObj* book) : CBookGump(x_, y_, kArt, book) {
  debugName = "spellbook gump";
  // The window grows before frame 0 is set up, so that the bitmap gets the 20 extra rows as well.
  height += 20;
  SetFrameBitmap(0, width, height);
  const FrameBitmap* small = FrameFromArt(this, 1, kMinimisedArt);
  minimisedWidth = small->width;
  minimisedHeight = small->height;
  // The container points back to its window. OpenSpellbookWindow and RefreshSpellbookOf find the
  // window through this pointer, and the destructor clears it.
  if (book && book->IsContainer()) static_cast<CContainerObj*>(book)->containerGump = this;
  // An x of -1 asks for a centred window, whatever y is: a window 400 wide on a screen 800 wide
  // gets x 200.
  if (x_ == -1) {
    const ClientSize screen = GumpScreenSize();
    x = restoreX = (screen.width - width) / 2;
    y = restoreY = (screen.height - height) / 2;
  }
  leftPage = 1;
  const std::vector<int> spells = Spells();
  // The book opens at the circle of the last spell cast only if it holds that spell. With 8 spells
  // to a circle, spell 20 gives 20 / 8 + 1 = 3, the left page of its spread.
  if (std::find(spells.begin(), spells.end(), LastSpellCast()) != spells.end())
    leftPage = static_cast<uint16_t>(LeftOf(LastSpellCast() / kSpellsPerCircle + 1));
  (new CButtonGump(CButtonGump::Rect{3, 100, 21, 118}, this, CButtonGump::kPush, 0, &MinimizeOwnerCallback))->AddGump(this);
  RedrawPages();
  PlayTurnSound();
}

CSpellbookGump::~CSpellbookGump() {
  // The book may be gone before its window, so the pointer is checked for life before it is used.
  // The back pointer is cleared only while it still names this window.
  if (object && IsLiveObject(object) && object->IsContainer()) {
    auto* c = static_cast<CContainerObj*>(object);
    if (c->containerGump == this) c->containerGump = nullptr;
  }
  PlayTurnSound();
}

std::vector<int> CSpellbookGump::Spells() const {
  std::vector<int> out;
  if (!object || !IsLiveObject(object) || !object->IsContainer()) return out;
  // Each spell is an item in the book whose amount is the spell number counted from 1. Items with
  // other amounts are passed over.
  for (CObj* o = static_cast<CContainerObj*>(object)->contents(); o; o = ContentList::Next(o))
    if (IsSpellAmount(o->amount)) out.push_back(o->amount - 1);
  return out;
}

int CSpellbookGump::SpellOfIndex(int index) const {
  // An index of -1 is passed through as -1, so the result of SpellAtPoint can be handed in
  // unchecked.
  const std::vector<int> spells = Spells();
  return index >= 0 && index < static_cast<int>(spells.size()) ? spells[static_cast<std::size_t>(index)] : -1;
}

int CSpellbookGump::PageSpell(bool left) const {
  const int page = left ? leftPage : leftPage + 1;
  // The right page lies past the end when the last spell is on the left, and then it stays blank.
  // Page kIndexPages + 1 shows index 0.
  if (page <= kIndexPages || page > pageCount) return -1;
  return SpellOfIndex(page - kIndexPages - 1);
}

int CSpellbookGump::SpellAtPoint(int px, int py) const {
  // The result is an index into Spells(), not a spell number: OnPageClick turns it into a page,
  // OnPageDoubleClick into a spell.
  if (leftPage < 1 || leftPage > kIndexPages || py < kPageTop || py > kPageBottom) return -1;
  int circle;
  if (px >= kLeftX && px <= kLeftEnd) {
    circle = leftPage;
  } else if (px >= kRightX && px <= kRightEnd) {
    circle = leftPage + 1;
  } else {
    return -1;
  }
  // With a line height of 14, a y of 77 gives (77 - 48) / 14 = 2, the third row.
  const int row = (py - 48) / std::max(LineHeight(9), 1);
  const std::vector<int> spells = Spells();
  int n = 0;
  for (int i = 0; i < static_cast<int>(spells.size()); ++i) {
    // Only spells of this circle advance n, just as only they take a line in DrawIndexPage, so
    // both loops must skip alike.
    if (spells[static_cast<std::size_t>(i)] / kSpellsPerCircle + 1 != circle) continue;
    if (n++ == row) return i;
  }
  return -1;
}

// ---- painting

void CSpellbookGump::DrawIndexPage(FrameBitmap* b, bool left) {
  gumpsvc::Services& s = gumpsvc::Get();
  const DrawTarget t = FrameBitmapTarget(b);
  const int circle = left ? leftPage : leftPage + 1;
  const int x = left ? kLeftX : kRightX;
  // The page edges are inclusive but the clip's right and bottom are not, hence the + 1.
  const ScreenRect clip{x, kPageTop, (left ? kLeftEnd : kRightEnd) + 1, kPageBottom + 1};
  const int B = Baseline(7), H9 = LineHeight(9);
  s.drawString(left ? 106 : 269, B + 10, 6, 0, "INDEX", t, clip);
  s.drawString(x, B + 30, 6, 0, CircleName(circle), t, clip);
  int y = 46;
  for (int spell : Spells()) {
    if (spell / kSpellsPerCircle + 1 != circle) continue;
    s.drawStringEllips(x, y + B, 9, 648, SpellName(spell).c_str(), t, clip);
    // The last spell cast gets a mark at the top of the page and another beside its own line.
    if (spell == LastSpellCast()) {
      const ScreenRect all{0, 0, b->width, b->height};
      DrawArtInto(left ? kLeftMarkTop : kRightMarkTop, left ? 184 : 203, left ? 2 : 3, b, all);
      DrawArtInto(left ? kLeftMark : kRightMark, left ? 184 : 203, y + 6, b, all);
    }
    y += H9;
  }
}

void CSpellbookGump::DrawSpellPage(FrameBitmap* b, bool left) {
  const int spell = PageSpell(left);
  if (spell < 0) return;
  gumpsvc::Services& s = gumpsvc::Get();
  const DrawTarget t = FrameBitmapTarget(b);
  const ScreenRect all{0, 0, b->width, b->height};
  const int x = left ? kLeftX : kRightX, end = left ? kLeftEnd : kRightEnd;
  const ScreenRect clip{x, kPageTop, end + 1, kPageBottom + 1};
  const int B = Baseline(7);
  const ArtSize icon = SizeOfArt(kSpellIconArt + spell);
  const char* circle = CircleName(spell / kSpellsPerCircle + 1);
  const int circleWidth = TextWidth(6, circle);
  // The circle name is centred but kept clear of the page arrows, which start at x 50 and x 321.
  // On the right, a name 80 wide would be centred at 246 and is moved to 241 so that it ends at
  // 321. std::clamp needs its upper bound not to be below kRightX, so the name may be at most 96
  // wide.
  int cx;
  if (left) {
    cx = std::max(kLeftX + (120 - circleWidth) / 2, SizeOfArt(kBackArt).w + 50);
  } else {
    cx = std::clamp(kRightX + (123 - circleWidth) / 2, kRightX, 321 - circleWidth);
  }
  s.drawString(cx, B + 10, 6, 0, circle, t, clip);
  // The text column is measured from the first spell's icon, so it starts at the same x for every
  // spell.
  const int w = SizeOfArt(kSpellIconArt).w + 4;
  const int nameX = left ? 64 + w : 227 + w, wrap = (left ? 118 : 121) - w;
  const std::string name = SpellName(spell);
  // The height returned for the wrapped name places the initials 4 pixels below it, however many
  // lines the name takes.
  const int nameHeight = s.drawStringWrap(nameX, 34, 6, 0, name.c_str(), wrap, t, clip);
  s.drawStringWrap(nameX, 38 + nameHeight, 8, 648, SpellTable[spell].initials, wrap, t, clip);
  gumpsvc::Get().drawGump(SpanCopy, kSpellIconArt + spell, clip, x, 40, t);
  // The icon is drawn at y 40, so everything below follows its height. An icon 44 high puts the
  // dots at 88, the heading at 92 and the first reagent at 108, before the baseline is added.
  TileArtToRight(kDotArt, x, icon.h + 44, end, b, all);
  s.drawString(x, B + icon.h + 48, 6, 0, "Reagents:", t, clip);
  int i = 0;
  // The reagents are a string with one character for each, so the loop ends at its terminating
  // null.
  for (const char* r = SpellTable[spell].reagents; *r; ++r, ++i)
    s.drawString(x, icon.h + 64 + 14 * i + B, 9, 648, ReagentName(*r), t, clip);
  if (spell == LastSpellCast()) {
    DrawArtInto(left ? kLeftMarkTop : kRightMarkTop, left ? 184 : 203, left ? 2 : 3, b, all);
    DrawArtInto(left ? kLeftMark : kRightMark, left ? 184 : 203, 40, b, all);
  }
}

void CSpellbookGump::RedrawPages() {
  // The contents may have changed since the last painting, so the page count is renewed first. The
  // forward arrow and PageSpell below depend on it.
  pageCount = static_cast<uint16_t>(kIndexPages + Spells().size());
  FrameBitmap* b = FrameAt(0);
  if (!b) return;
  // The bitmap is cleared so that nothing of the previous spread remains where the new art leaves
  // pixels untouched.
  std::fill(b->pixels, b->pixels + static_cast<std::size_t>(b->width) * b->height, uint16_t{0});
  const ScreenRect all{0, 0, b->width, b->height};
  DrawArtInto(kArt, 0, 0, b, all);
  // The arrows appear under the same conditions that let PrevPage and NextPage turn. With 12
  // pages, a left page of 11 shows no forward arrow.
  if (leftPage > 1) DrawArtInto(kBackArt, 50, 8, b, all);
  if (leftPage + 1 < pageCount) DrawArtInto(kForwardArt, 321, 8, b, all);
  for (int i = 0; i < 8; ++i) DrawArtInto(kFirstTabArt + i, kTabX[i], kTabY, b, all);
  if (leftPage <= kIndexPages) {
    DrawIndexPage(b, true);
    if (leftPage + 1 <= kIndexPages) DrawIndexPage(b, false);
  } else {
    DrawSpellPage(b, true);
    DrawSpellPage(b, false);
  }
}

// ---- turning and clicks

void CSpellbookGump::NextPage() {
  if (leftPage + 1 >= pageCount) return;
  leftPage = static_cast<uint16_t>(leftPage + 2);
  RedrawPages();
  PlayTurnSound();
}

void CSpellbookGump::PrevPage() {
  if (leftPage < 2) return;
  leftPage = static_cast<uint16_t>(leftPage - 2);
  RedrawPages();
  PlayTurnSound();
}

void CSpellbookGump::TurnTo(int page) {
  // The limit is the page count of a full book, not of this one. LeftOf turns 0 into -1, so the
  // lower bound of 1 is applied last.
  leftPage = static_cast<uint16_t>(std::max(1, LeftOf(std::min(page, kIndexPages + kSpellCount))));
  RedrawPages();
}

bool CSpellbookGump::InIcon(bool left, int px, int py) const {
  const int spell = PageSpell(left);
  if (spell < 0) return false;
  const ArtSize icon = SizeOfArt(kSpellIconArt + spell);
  // This is the place where DrawSpellPage puts the icon, x at the page edge and y 40.
  const int x = left ? kLeftX : kRightX;
  return px >= x && px < x + icon.w && py >= 40 && py < 40 + icon.h;
}

void CSpellbookGump::OnPageClick(int px, int py) {
  // The first tab's size serves for all eight. The fourth tab asks for page 4, which opens the
  // spread of pages 3 and 4.
  const ArtSize tab = SizeOfArt(kFirstTabArt);
  if (py >= kTabY && py < kTabY + tab.h) {
    for (int i = 0; i < 8; ++i)
      if (px >= kTabX[i] && px < kTabX[i] + tab.w) {
        TurnTo(i + 1);
        return;
      }
  }
  const ArtSize back = SizeOfArt(kBackArt), forward = SizeOfArt(kForwardArt);
  if (px >= 50 && px < 50 + back.w && py >= 8 && py < 8 + back.h) {
    PrevPage();
    return;
  }
  if (px >= 321 && px < 321 + forward.w && py >= 8 && py < 8 + forward.h) {
    NextPage();
    return;
  }
  if (leftPage <= kIndexPages) {
    const int index = SpellAtPoint(px, py);
    // This is the reverse of the calculation in PageSpell: index 0 opens the first page after the
    // index.
    if (index >= 0) TurnTo(kIndexPages + 1 + index);
  }
}

void CSpellbookGump::Cast(int spell) {
  char text[48];
  // The text is the spell counted from 1 and the book's serial: spell 4 in book 1234 gives "5
  // 1234". Two 32-bit numbers, a space and the null need at most 24 characters.
  std::snprintf(text, sizeof text, "%d %d", spell + 1, static_cast<int32_t>(Serial()));
  SendTextCommandPacket(kCastFromBook, text);
  LastSpellCast() = spell;
}

void CSpellbookGump::OnPageDoubleClick(int px, int py) {
  // While minimised, the page coordinates mean nothing, so a double click only restores the
  // window.
  if (minimised) {
    Restore();
    return;
  }
  const ArtSize back = SizeOfArt(kBackArt), forward = SizeOfArt(kForwardArt);
  if (px >= 50 && px < 50 + back.w && py >= 8 && py < 8 + back.h) {
    if (leftPage > 1) {
      leftPage = 1;
      RedrawPages();
      PlayTurnSound();
    }
    return;
  }
  if (px >= 321 && px < 321 + forward.w && py >= 8 && py < 8 + forward.h) {
    // The last spread starts at the odd page: 11 and 12 pages both give 11.
    leftPage = static_cast<uint16_t>(std::max(1, LeftOf(pageCount)));
    RedrawPages();
    PlayTurnSound();
    return;
  }
  int spell = -1;
  if (leftPage > kIndexPages) {
    if (InIcon(true, px, py)) spell = PageSpell(true);
    if (InIcon(false, px, py)) spell = PageSpell(false);
  } else {
    spell = SpellOfIndex(SpellAtPoint(px, py));
  }
  if (spell < 0) return;
  // Cast comes before RedrawPages because it sets LastSpellCast, which decides where the marks are
  // painted.
  Cast(spell);
  Minimize();
  RedrawPages();
}

// ---- mouse

int CSpellbookGump::HitTest(int px, int py) { return FramePixelHit(this, px, py); }

void CSpellbookGump::HandleLButtonDown(int px, int py) {
  BringToFront(false);
  clicks.Press(px, py);
  pressX = px;
  pressY = py;
  // The spell under the press decides what a drag does: with a spell it tears out an icon, with -1
  // it moves the window. Index pages and the minimised book always leave -1.
  pressedSpell = -1;
  if (leftPage > kIndexPages && !minimised) {
    if (InIcon(true, px, py)) pressedSpell = PageSpell(true);
    if (InIcon(false, px, py)) pressedSpell = PageSpell(false);
  }
}

void CSpellbookGump::HandleMouseDrag(int px, int py) {
  if (!clicks.Pressed()) return;
  if (pressedSpell < 0) {
    clicks.Move(px, py);
    MoveGump(px - pressX, py - pressY);
    return;
  }
  // Up to 4 pixels of movement on both axes still count as a click. At 5 on either axis the icon
  // leaves the book.
  if (std::abs(px - pressX) <= kDragSlop && std::abs(py - pressY) <= kDragSlop) return;
  // The spell leaves the book as an icon that the pointer carries until the release.
  int sx = px, sy = py;
  GumpToScreenCoords(sx, sy);
  // An open icon of the same spell is picked up again instead of a second one being made.
  CSpellIconGump* icon = SpellIconOf(pressedSpell);
  if (icon) {
    icon->BringToFront(false);
  } else {
    icon = new CSpellIconGump(sx - 20, sy - 20, pressedSpell);
    icon->AddGump(nullptr);
  }
  // The book drops its press and its capture before the icon takes them over, so the coming
  // release belongs to the icon and is not a click on the book.
  pressedSpell = -1;
  clicks.Reset();
  MouseManager::ReleaseCaptureOf(this);
  icon->HoldAtCentre();
}

void CSpellbookGump::HandleMouseTick() {
  const ClickMachine::Event e = clicks.Tick();
  // A single click is reported by the tick, which has no pointer position, so the stored press
  // point is used.
  if (e == ClickMachine::Event::SingleClick) OnPageClick(clicks.PressX(), clicks.PressY());
  if (e == ClickMachine::Event::Held) dragged = 1;
}

void CSpellbookGump::HandleLButtonUp(int px, int py) {
  const ClickMachine::Event e = clicks.Release();
  // After a held press the release only ends the drag, and its click event is ignored.
  if (dragged) {
    dragged = 0;
  } else if (e == ClickMachine::Event::DoubleClick) {
    OnPageDoubleClick(px, py);
  }
  MouseManager::ReleaseCaptureOf(this);
}

// ---- the packets

CGump* OpenSpellbookWindow(CObj* book) {
  if (!book || !book->IsContainer()) return nullptr;
  CGump* open = static_cast<CContainerObj*>(book)->containerGump;
  // The container's window may be of another kind, so it is checked for life and type before the
  // cast. A book that is already open is repainted and gets no second window.
  if (open && IsLiveObject(open) && open->IsSpellbookGump()) {
    static_cast<CSpellbookGump*>(open)->RedrawPages();
    return open;
  }
  auto* window = new CSpellbookGump(-1, -1, book);
  window->AddGump(nullptr);
  return window;
}

// Repaints an open book from its current contents and never opens one: without a live spellbook
// window nothing happens.
void RefreshSpellbookOf(CObj* container) {
  if (!container || !container->IsContainer()) return;
  CGump* open = static_cast<CContainerObj*>(container)->containerGump;
  if (open && IsLiveObject(open) && open->IsSpellbookGump()) static_cast<CSpellbookGump*>(open)->RedrawPages();
}
