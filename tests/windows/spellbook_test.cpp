// The spellbook on a live world: its pages from the items it holds (amounts 1 to 64 only), where it
// opens after a cast, the circle tabs, a double click's cast and its bytes, the icon torn out past
// a 4-pixel drag (raised, not made again, the second time) and the icon's own cast.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "gump/gump_manager.h"
#include "tests/windows/window_fixture.h"
#include "windows/spell_icon_gump.h"
#include "windows/spellbook_gump.h"
#include "world/last_used.h"

namespace {

using wintest::Bytes;
using worldtest::Item;
namespace tile = worldtest::tile;

constexpr uint32_t kBook = Item(0x700);

Bytes TextCommand(uint8_t kind, const std::string& text) {
  Bytes b{0x12, 0, static_cast<uint8_t>(4 + text.size() + 1), kind};
  for (char c : text) b.push_back(static_cast<uint8_t>(c));
  b.push_back(0);
  return b;
}

class SpellbookTest : public wintest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    h.SolidArt(2220, 380, 200, 0x2108);
    h.SolidArt(2234, 40, 30, 0x2108);
    h.SolidArt(2235, 20, 20, 0x7C00);
    h.SolidArt(2236, 20, 20, 0x7C00);
    for (int id = 2225; id <= 2232; ++id) h.SolidArt(id, 30, 16, 0x03E0);
    for (int id = 2240; id < 2304; ++id) h.SolidArt(id, 44, 44, 0x001F);
    last_used::ResetForTests();
    MakePlayer(worldtest::Mob(1), 1000, 1000);
    Move(kBook, tile::kSpellbook, 1001, 1000);
    book = GetObjectBySerial(kBook);
    // Spells 1, 2 and 9 in that order, and two amounts that name no spell.
    uint32_t serial = Item(0x710);
    for (int amount : {1, 2, 0, 9, 65}) PutIn(serial++, tile::kBook, kBook, 0, 0, static_cast<uint16_t>(amount));
    TakeSent();
  }
  void TearDown() override {
    CGumpManager::ResetForTests();
    last_used::ResetForTests();
    WindowTest::TearDown();
  }
  CSpellbookGump* Open() {
    auto* w = dynamic_cast<CSpellbookGump*>(OpenSpellbookWindow(book));
    TakeSent();
    return w;
  }
  void DoubleClick(CSpellbookGump* w, int x, int y) {
    h.Move(w->x + x, w->y + y);
    h.Click(w->x + x, w->y + y);
    h.Click(w->x + x, w->y + y);
  }
  CDynamicObj* book = nullptr;
};

TEST_F(SpellbookTest, PagesFollowTheSpellsItHolds) {
  CSpellbookGump* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Spells(), (std::vector<int>{0, 1, 8}));
  EXPECT_EQ(w->pageCount, 11);
  EXPECT_EQ(w->leftPage, 1);
  EXPECT_EQ(w->SpellOfIndex(w->SpellAtPoint(70, 50)), 0);   // the first circle's first row: Clumsy
  EXPECT_EQ(w->SpellOfIndex(w->SpellAtPoint(70, 60)), 1);   // Create Food
  EXPECT_EQ(w->SpellAtPoint(70, 70), -1);                    // no third spell of the first circle
  EXPECT_EQ(w->SpellOfIndex(w->SpellAtPoint(230, 50)), 8);  // the second circle: Agility
  for (auto [left, spellLeft, spellRight] : {std::tuple{9, 0, 1}, std::tuple{11, 8, -1}}) {
    w->leftPage = static_cast<uint16_t>(left);
    EXPECT_EQ(w->PageSpell(true), spellLeft);
    EXPECT_EQ(w->PageSpell(false), spellRight);
  }
  // A spell put into the book adds its page.
  PutIn(Item(0x720), tile::kBook, kBook, 0, 0, 20);
  EXPECT_EQ(w->pageCount, 12);
  // The sixth tab opens the spread of circles 5 and 6.
  w->leftPage = 1;
  w->OnPageClick(260 + 2, 175 + 2);
  EXPECT_EQ(w->leftPage, 5);
  // A row of an index spread opens that spell's spread.
  w->leftPage = 1;
  w->OnPageClick(230, 50);
  EXPECT_EQ(w->leftPage, 11);
}

TEST_F(SpellbookTest, TurnedToASavedPageItOpensThatSpreadWithinTheBooksLargestPageCount) {
  CSpellbookGump* w = Open();
  // The page asked for, the left page shown. The contents may still be on their way (a reopened
  // book turns before they come), so its own count of 11 pages does not bound the page.
  for (auto [page, left] : {std::pair{9, 9}, std::pair{10, 9}, std::pair{4, 3}, std::pair{0, 1}, std::pair{-5, 1},
                            std::pair{30, 29}, std::pair{72, 71}, std::pair{255, 71}}) {
    w->TurnTo(page);
    EXPECT_EQ(w->leftPage, left) << page;
  }
}

TEST_F(SpellbookTest, ABookOpensAtTheCircleOfTheLastSpellCastWhenItHoldsIt) {
  PutIn(Item(0x720), tile::kBook, kBook, 0, 0, 20);
  LastSpellCast() = 19;
  EXPECT_EQ(Open()->leftPage, 3);
  CGumpManager::ResetForTests();
  LastSpellCast() = 40;  // not in this book
  EXPECT_EQ(Open()->leftPage, 1);
}

TEST_F(SpellbookTest, ADoubleClickOnAnIndexRowCastsAndMinimises) {
  CSpellbookGump* w = Open();
  DoubleClick(w, 230, 50);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{TextCommand(0x27, "9 " + std::to_string(kBook))});
  EXPECT_EQ(LastSpellCast(), 8);
  EXPECT_EQ(w->minimised, 1);
  // A double click on an empty row casts nothing.
  w->Restore();
  DoubleClick(w, 70, 80);
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(SpellbookTest, AnIconIsTornOutPastFourPixelsAndCastsOnItsOwn) {
  CSpellbookGump* w = Open();
  w->leftPage = 9;
  w->RedrawPages();
  const int sx = w->x + 62 + 10, sy = w->y + 40 + 10;
  h.Move(sx, sy);
  h.Press(sx, sy);
  h.Move(sx + 4, sy);
  h.Tick();
  EXPECT_EQ(SpellIconOf(0), nullptr);
  h.Move(sx + 5, sy);
  h.Tick();
  CSpellIconGump* icon = SpellIconOf(0);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->width % 8, 0);
  // The icon follows the pointer until the release.
  h.Move(sx + 60, sy + 40);
  h.Tick();
  h.Release(sx + 60, sy + 40);
  EXPECT_EQ(icon->x + icon->width / 2, sx + 60);
  EXPECT_EQ(icon->y + icon->height / 2, sy + 40);
  // Tearing the same spell out again raises the icon there is.
  h.Move(sx, sy);
  h.Press(sx, sy);
  h.Move(sx + 20, sy);
  h.Tick();
  h.Release(sx + 20, sy);
  int icons = 0;
  for (CGump* g = CGumpManager::Head(); g; g = g->next) icons += g->IsSpellIconGump();
  EXPECT_EQ(icons, 1);
  // A double click on the icon casts the spell by its number.
  TakeSent();
  const int ix = icon->x + 5, iy = icon->y + 5;
  h.Move(ix, iy);
  h.Click(ix, iy);
  h.Click(ix, iy);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{TextCommand(0x56, "1")});
  EXPECT_EQ(LastSpellCast(), 0);
  // Icons stay through the close-all of disposable windows.
  CGumpManager::CloseDisposableGumps();
  EXPECT_EQ(SpellIconOf(0), icon);
}

}  // namespace
