#pragma once
// The item windows on a fresh world and the headless gump harness: the program's wiring, the
// sample tile data, the player at (1000, 1000) with a backpack, item art and gump art of the test's
// own (solid boxes), a game view over the whole screen, the pick under a point chosen by the test,
// every packet sent and every sound played recorded, and the harness's clock and mouse.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gump/gump.h"
#include "tests/gump/gump_harness.h"
#include "tests/world/world_fixture.h"

class CContainerGump;
class CContainerObj;
class CDynamicObj;
class CDrawItem;

namespace itemtest {

using Bytes = std::vector<uint8_t>;
using worldtest::Item;
using worldtest::Mob;

constexpr uint32_t kPlayer = Mob(1);
constexpr uint32_t kBackpack = Item(0x100);
constexpr uint16_t kBagGraphic = 3701;     // the sample's backpack tile (a container)
constexpr uint16_t kCoinGraphic = 3821;    // stackable with stack art
constexpr uint16_t kBreadGraphic = 200;    // stackable without stack art
constexpr uint16_t kBookGraphic = 0x0FEF;  // a plain item
// Solid colours the tests look for.
constexpr uint16_t kBagArtColour = 0x1111;
constexpr uint16_t kItemColour = 0x2222;

// The game view: one window over the whole screen that takes drops and passes its clicks nowhere.
class FakeGameView : public CGump {
 public:
  FakeGameView();
  int HitTest(int, int) override { return 1; }
  int IsMapGump() const override { return 1; }
  int IsDropTarget() const override { return 1; }
  int IsDisposable() const override { return 0; }
  int rightPresses = 0, rightReleases = 0, drags = 0, ticks = 0;
  void HandleRButtonDown(int, int) override { ++rightPresses; }
  void HandleRButtonUp(int, int) override { ++rightReleases; }
  void HandleMouseDrag(int, int) override { ++drags; }
  void HandleMouseTick() override { ++ticks; }
};

class ItemWindowTest : public worldtest::WorldTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Item art entry 0x4000 + graphic as a solid box of a colour.
  void PutItemArt(uint16_t graphic, int w, int h, uint16_t colour = kItemColour);
  static void PutGump(int id, int w, int h, uint16_t colour) { gumptest::Harness::SolidArt(id, w, h, colour); }

  // The player's backpack (its window art 60 is 200 x 180; items lie in (44, 65)-(186, 159)).
  CContainerObj* Backpack() const;
  CDynamicObj* PutItem(uint32_t serial, uint16_t graphic, uint32_t container, int x, int y, uint16_t amount = 1);
  CContainerGump* OpenWindow(CContainerObj* container);
  FakeGameView* AddGameView();

  // What was sent since the last call, every packet whole.
  std::vector<Bytes> TakeSent();
  // A packet of the world model's builders, for comparing with what was sent.
  static Bytes DropBytes(uint32_t item, uint16_t x, uint16_t y, uint8_t z, uint32_t container);
  static Bytes EquipBytes(uint32_t item, uint8_t layer, uint32_t mobile);
  static Bytes LookBytes(uint32_t serial);
  static Bytes UseBytes(uint32_t serial);
  static Bytes PickUpBytes(uint32_t serial, uint16_t amount);

  // Presses, waits past the double-click time and releases, in screen coordinates.
  void ClickAndWait(int x, int y);
  void DoubleClick(int x, int y);
  // Presses at (x, y) and drags to (tx, ty) with one update on the way.
  void PressAndDrag(int x, int y, int tx, int ty);

  gumptest::Harness h;
  CPlayerMobile* player = nullptr;
  std::vector<int> sounds;
  // The draw item the pick under any point answers (null: none); picks listed here come first, one
  // a call.
  CDrawItem* picked = nullptr;
  std::vector<CDrawItem*> pickSequence;

 private:
  std::map<uint32_t, Bytes> art_;
};

}  // namespace itemtest
