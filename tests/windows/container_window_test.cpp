// The container window: clicks on its items (look, use, pick up), keeping items inside the item
// area, drops into it, its picture, and what closing it does to its container.
#include <gtest/gtest.h>

#include "gump/gump_manager.h"
#include "net/dispatch_table.h"
#include "render/spans.h"
#include "windows/item_picture.h"
#include "tests/gump/draw_stamp_check.h"
#include "tests/windows/item_window_fixture.h"
#include "tests/windows/stamp_ticks.h"
#include "windows/container_gump.h"
#include "windows/drag_gump.h"
#include "world/container_obj.h"
#include "world/object_manager.h"
#include "world/tile_data.h"

namespace itemtest {
namespace {

constexpr uint32_t kBook = Item(0x200);
constexpr int kWinX = 100, kWinY = 50;

class ContainerWindowTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    book = PutItem(kBook, kBookGraphic, kBackpack, 60, 80);
    window = OpenWindow(Backpack());
    ASSERT_NE(window, nullptr);
    TakeSent();
  }
  CDynamicObj* book = nullptr;
  CContainerGump* window = nullptr;
};

// A click is a look once the double-click time has run out; a double click uses the item; a press
// held still past the time picks it up.
TEST_F(ContainerWindowTest, ClickTimeline) {
  const int x = kWinX + 65, y = kWinY + 85;
  h.Move(x, y);
  h.Press(x, y);
  h.Release(x, y);
  h.Tick(h.doubleClick);
  EXPECT_TRUE(TakeSent().empty()) << "no look before the double-click time has run out";
  h.Tick(2);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{LookBytes(kBook)});

  DoubleClick(x, y);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{UseBytes(kBook)});
  h.Tick(h.doubleClick + 1);
  EXPECT_TRUE(TakeSent().empty()) << "a double click sends no look afterwards";

  h.Press(x, y);
  h.Tick(h.doubleClick + 1);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{PickUpBytes(kBook, 1)});
  EXPECT_NE(TheDragGump(), nullptr);
}

TEST_F(ContainerWindowTest, FourPixelsAreAClickAndFiveADrag) {
  const int x = kWinX + 65, y = kWinY + 85;
  PressAndDrag(x, y, x + 4, y);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(TheDragGump(), nullptr);
  h.Move(x + 4, y + 5);
  h.Tick(10);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{PickUpBytes(kBook, 1)});
  ASSERT_NE(TheDragGump(), nullptr);
  EXPECT_EQ(GetObjectBySerial(kBook), nullptr) << "the item in hand is out of the world";
}

TEST_F(ContainerWindowTest, PressBesideTheItemsMovesTheWindow) {
  PressAndDrag(kWinX + 10, kWinY + 10, kWinX + 30, kWinY + 25);
  EXPECT_EQ(window->x, kWinX + 20);
  EXPECT_EQ(window->y, kWinY + 15);
  h.Release(kWinX + 30, kWinY + 25);
  h.Tick(h.doubleClick + 1);
  EXPECT_TRUE(TakeSent().empty()) << "a moved window sends no look";
}

// Items placed by the server are pulled inside the item area (44, 65)-(186, 159) of art 60; an
// item larger than the area lies at its left or top, never at a negative place.
TEST_F(ContainerWindowTest, PlacedItemsStayInsideTheItemArea) {
  PutItemArt(kBreadGraphic, 10, 10);
  PutItemArt(kCoinGraphic, 300, 300);
  struct Case {
    int x, y;
    uint16_t graphic;
    int wantX, wantY;
  } cases[] = {
      {100, 100, kBreadGraphic, 100, 100},  // inside
      {0, 100, kBreadGraphic, 45, 100},     // left edge
      {44, 100, kBreadGraphic, 45, 100},    // on the left edge
      {190, 100, kBreadGraphic, 175, 100},  // right edge
      {100, -5, kBreadGraphic, 100, 66},    // top edge
      {100, 155, kBreadGraphic, 100, 148},  // bottom edge
      {-40, 900, kCoinGraphic, 44, 65},     // larger than the area
  };
  uint32_t serial = Item(0x300);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    CDynamicObj* item = PutItem(++serial, c.graphic, kBackpack, c.x, c.y);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->locX, c.wantX);
    EXPECT_EQ(item->locY, c.wantY);
  }
}

// The whole contents (0x3C, through the program's handler table) keep the places the server gave
// them while they arrive; an item added alone (0x25) is kept inside the item area.
TEST_F(ContainerWindowTest, TheWholeContentsKeepTheirPlacesAndOneItemIsKeptInside) {
  PutItemArt(kBreadGraphic, 10, 10);
  auto record = [](Bytes& b, uint32_t serial, uint16_t graphic, uint16_t x, uint16_t y) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(serial >> s));
    b.insert(b.end(), {static_cast<uint8_t>(graphic >> 8), static_cast<uint8_t>(graphic), 0, 0, 1,
                       static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(x), static_cast<uint8_t>(y >> 8),
                       static_cast<uint8_t>(y)});
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(kBackpack >> s));
    b.insert(b.end(), {0, 0});
  };
  Bytes contents = {0x3C, 0, 0, 0, 2};
  record(contents, Item(0x301), kBreadGraphic, 0, 100);
  record(contents, Item(0x302), kBreadGraphic, 190, 100);
  contents[1] = static_cast<uint8_t>(contents.size() >> 8);
  contents[2] = static_cast<uint8_t>(contents.size());
  PacketHandlerFor(0x3C)(PacketBytes(contents.data(), contents.size()));
  CDynamicObj* left = GetObjectBySerial(Item(0x301));
  CDynamicObj* right = GetObjectBySerial(Item(0x302));
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->locX, 0);
  EXPECT_EQ(right->locX, 190);
  EXPECT_EQ(left->container, Backpack());

  Bytes one = {0x25};
  record(one, Item(0x303), kBreadGraphic, 0, 100);
  PacketHandlerFor(0x25)(PacketBytes(one.data(), one.size()));
  CDynamicObj* added = GetObjectBySerial(Item(0x303));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->locX, 45) << "kept inside the item area";
}

// A drop over the window centres the picture in hand on the point, inside the item area.
TEST_F(ContainerWindowTest, DropsAreCentredAndKeptInside) {
  struct Case {
    int px, py;
    uint16_t wantX, wantY;
  } cases[] = {{100, 100, 95, 95}, {20, 100, 44, 95}, {195, 100, 176, 95}, {100, 60, 95, 65}, {100, 170, 95, 149}};
  uint32_t serial = Item(0x400);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.px) + ", " + std::to_string(c.py));
    CDynamicObj* item = PutItem(++serial, kBreadGraphic, kBackpack, 150, 140);
    h.Move(kWinX + 150, kWinY + 140);
    CObjectManager::GetObject(item, 0);
    TakeSent();
    ASSERT_NE(TheDragGump(), nullptr);
    h.Move(kWinX + c.px, kWinY + c.py);
    h.Tick(10);
    h.Release(kWinX + c.px, kWinY + c.py);
    EXPECT_EQ(TakeSent(), std::vector<Bytes>{DropBytes(serial, c.wantX, c.wantY, 0, kBackpack)});
    EXPECT_EQ(TheDragGump(), nullptr);
  }
}

TEST_F(ContainerWindowTest, DropsOntoABagOrASameStackGoThere) {
  CDynamicObj* bag = PutItem(Item(0x500), kBagGraphic, kBackpack, 120, 100);
  CDynamicObj* pile = PutItem(Item(0x501), kBreadGraphic, kBackpack, 60, 120, 3);
  CDynamicObj* more = PutItem(Item(0x502), kBreadGraphic, kBackpack, 150, 140, 2);
  ASSERT_TRUE(bag && bag->IsContainer() && pile && more);

  h.Move(kWinX + 155, kWinY + 145);
  CObjectManager::GetObject(more, 2);
  h.Move(kWinX + 125, kWinY + 105);
  h.Tick(10);
  h.Release(kWinX + 125, kWinY + 105);
  EXPECT_EQ(TakeSent().back(), DropBytes(Item(0x502), 0xFFFF, 0xFFFF, 0, Item(0x500)));

  CDynamicObj* again = PutItem(Item(0x503), kBreadGraphic, kBackpack, 150, 140, 2);
  h.Move(kWinX + 155, kWinY + 145);
  CObjectManager::GetObject(again, 2);
  h.Move(kWinX + 63, kWinY + 123);
  h.Tick(10);
  h.Release(kWinX + 63, kWinY + 123);
  EXPECT_EQ(TakeSent().back(), DropBytes(Item(0x503), 60, 120, 0, Item(0x501)));
}

// The newest item is drawn on top and hit first; the hovered one is drawn in hue 53; worn hair is
// neither drawn nor hit.
TEST_F(ContainerWindowTest, NewestOnTopHoverHuedHairHidden) {
  PutItemArt(kBreadGraphic, 10, 10, 0x0F0F);
  CDynamicObj* bread = PutItem(Item(0x600), kBreadGraphic, kBackpack, 65, 85);
  // Placed items show once the window is drawn.
  h.Frame();
  const FrameBitmap* b = window->FrameAt(0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(FramePixel(b, 66, 86), 0x0F0F);
  EXPECT_EQ(window->ItemAt(66, 86), bread);
  EXPECT_EQ(window->ItemAt(61, 81), book) << "the older item where the newer does not cover it";

  h.Move(kWinX + 66, kWinY + 86);
  h.Tick(10);
  EXPECT_EQ(window->pressedItem, bread);
  uint16_t hovered = 0;
  const uint16_t plain = 0x0F0F;
  CurrentHueIndex = kHoveredItemHue - 1;
  SpanHue(&hovered, &plain, 1);
  EXPECT_EQ(FramePixel(b, 66, 86), hovered);

  ItemTileData* hair = MutableItemTile(0x203B);
  hair->flags = 0x400000;
  hair->quality = 11;
  PutItemArt(0x203B, 10, 10, 0x7000);
  PutItem(Item(0x601), 0x203B, kBackpack, 120, 120);
  h.Frame();
  EXPECT_EQ(FramePixel(b, 125, 125), kBagArtColour);
  EXPECT_EQ(window->ItemAt(125, 125), nullptr);
}

// Closing empties the container (its items are forgotten until it is opened again); the bank box
// goes with its window.
TEST_F(ContainerWindowTest, ClosingEmptiesItAndTheBankBoxGoes) {
  h.RPress(kWinX + 10, kWinY + 10);
  h.RRelease(kWinX + 10, kWinY + 10);
  EXPECT_EQ(Backpack()->containerGump, nullptr);
  EXPECT_EQ(GetObjectBySerial(kBook), nullptr);
  EXPECT_NE(Backpack(), nullptr);

  auto* bank = new CContainerObj(Item(0x700), kBagGraphic, 0, true);
  bank->EquipOn(player, 29);
  CContainerGump* bankWindow = OpenWindow(bank);
  ASSERT_NE(bankWindow, nullptr);
  EXPECT_EQ(BankBoxWindow(), bankWindow);
  delete bankWindow;
  EXPECT_EQ(BankBoxWindow(), nullptr);
  EXPECT_EQ(GetObjectBySerial(Item(0x700)), nullptr);
  EXPECT_EQ(player->Equipment(29), nullptr);
  ExpectWorldConsistent("after the bank box went");
}

TEST_F(ContainerWindowTest, OpeningAndClosingSoundsFollowTheArt) {
  EXPECT_EQ(sounds, std::vector<int>{72});
  delete window;
  EXPECT_EQ(sounds, (std::vector<int>{72, 88}));
}

// The window's stamp follows its items as the server and the player change them: one placed (and
// repainted only when the window is drawn next), moved, restacked, hovered and left, taken out;
// and the window moved, minimised and restored.
TEST_F(ContainerWindowTest, TheDrawStampFollowsTheItems) {
  PutGump(80, 40, 30, 0x0606);  // the minimised backpack
  PutItemArt(kBreadGraphic, 10, 10, 0x0F0F);
  CDynamicObj* bread = nullptr;
  CDynamicObj* coins = PutItem(Item(0x601), kCoinGraphic, kBackpack, 120, 120, 1);
  h.Frame();  // the pile painted: each step below leaves its own repaint waiting
  const auto hover = [&](int x, int y) { h.Move(kWinX + x, kWinY + y), h.Tick(10); };
  gumptest::ExpectStampFollowsPicture(
      *window, {
                   {"an item placed", [&] { bread = PutItem(Item(0x600), kBreadGraphic, kBackpack, 65, 85); }},
                   {"moved by the server", [&] { PutItem(Item(0x600), kBreadGraphic, kBackpack, 100, 90); }},
                   {"a pile grows", [&] { PutItem(Item(0x601), kCoinGraphic, kBackpack, 120, 120, 5); }},
                   {"the pointer over the bread", [&] { hover(104, 94); }},
                   {"the pointer over the book", [&] { hover(62, 82); }},
                   {"the pointer away", [&] { h.Move(5, 470), h.Tick(10); }},
                   {"taken out", [&] { bread->Release(); }},
                   {"the window moved", [&] { window->x += 5; }},
                   {"minimised", [&] { window->Minimize(); }},
                   {"restored", [&] { window->Restore(); }},
               });
  EXPECT_NE(coins, nullptr);
  wintest::ExpectStampKeptOverTicks(*window, h);
}

}  // namespace
}  // namespace itemtest
