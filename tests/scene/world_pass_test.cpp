// The logical screen size, the movement table of "animinfo.mul", the death fade's darkening step,
// and the world pass over the real draw grid.
#include "core/file_manager.h"
#include "platform/headless/headless.h"
#include "render/death_fade.h"
#include "render/pixel_format.h"
#include "tests/render/render_fixture.h"
#include "tests/support/program_folder.h"
#include "tools/sampledata/lib/installation.h"

namespace {
using rendertest::RenderTest;

class DeathFade : public RenderTest {};

TEST_F(DeathFade, DarkenRowLowersEveryChannel) {
  uint16_t p[3] = {0x7FFF, 0x0421, 0x7C00};
  // A full channel holds 31 and loses one a pass, so 31 passes take white to black.
  for (int i = 0; i < 31; ++i) DarkenRow(p, 3);
  EXPECT_EQ(p[0], 0);
  // 0x0421 has a 1 in each five-bit channel, so a single pass reaches 0.
  uint16_t q = 0x0421;
  DarkenRow(&q, 1);
  EXPECT_EQ(q, 0);
  SetUse565(true);
  uint16_t w = 0xFFFF;
  DarkenRow(&w, 1);
  // In 5-6-5 red and blue go from 31 to 30, and the six-bit green from 63 to 60.
  EXPECT_EQ(w, 0xF79E);
}

TEST(ScreenSize, OnlyExactly800By600SelectsTheLargeScreen) {
  GraphicManager::ResetForTests();
  struct Case {
    int w, h, wantW, wantH;
  };
  // Both sides must match: 800 x 480 and 640 x 600 each have one side right and still give 640 x
  // 480, and so does the larger 1024 x 768.
  for (Case c : std::vector<Case>{{800, 600, 800, 600}, {800, 480, 640, 480}, {1024, 768, 640, 480}, {640, 600, 640, 480}}) {
    SetScreenSize(c.w, c.h);
    EXPECT_EQ(GetScreenWidth(), c.wantW);
    EXPECT_EQ(GetScreenHeight(), c.wantH);
  }
  SetScreenSize(800, 600);
  EXPECT_EQ(GetScreenHalfWidth(), 400);
  EXPECT_EQ(GetScreenHalfHeight(), 300);
  GraphicManager::ResetForTests();
}

class AnimInfo : public RenderTest {};

TEST_F(AnimInfo, ShortOrZeroEntriesDefaultAndWarnOnce) {
  std::vector<uint8_t> bytes = sampledata::MakeAnimInfoFile();
  AnimInfoResult full = ParseAnimInfo(bytes);
  EXPECT_FALSE(full.damaged);
  EXPECT_EQ(full.table[1].walk, 8);
  // Entries are two bytes wide, so this zeroes the first byte of entry 10. Cut to 1500 bytes, the
  // file holds entries 0 to 749, which leaves entry 999 past its end. Both cases must give the
  // default walk of 4.
  bytes[2 * 10] = 0;
  bytes.resize(1500);
  AnimInfoResult r = ParseAnimInfo(bytes);
  EXPECT_TRUE(r.damaged);
  EXPECT_EQ(r.table[10].walk, 4);
  EXPECT_EQ(r.table[10].run, 2);
  EXPECT_EQ(r.table[999].walk, 4);

  std::string folder = testenv::UseFreshProgramFolder("animinfo");
  GraphicManager::LoadAnimInfo();
  EXPECT_TRUE(platform::headless::MessageBoxes().empty()) << "a missing file is silent";
  ASSERT_TRUE(sampledata::WriteFile(folder, "animinfo.mul", bytes));
  GraphicManager::LoadAnimInfo();
  auto boxes = platform::headless::MessageBoxes();
  // The file is damaged in two ways, a zero and a short length, yet one load shows one box.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "File Error");
  EXPECT_EQ(boxes[0].text.rfind("Your \"animinfo.mul\" file is corrupted!", 0), 0u);
  // Entries that are whole keep their own values even when the file is reported as damaged.
  EXPECT_EQ(TheAnimInfoTable()[1].walk, 8);
}

}  // namespace

// The world pass over the real draw grid: cells back to front, items that touch the rectangle,
// culled items left out except see-through foliage.
#include "world/draw_grid.h"
#include "world/draw_item.h"

namespace {

struct Recorded {
  std::vector<std::pair<int, ScreenRect>> draws;
};

// Writes down each Draw call instead of painting, and lets a test choose the answers the world
// pass asks for. With culled left false, the base class decides.
class TestItem : public CDrawItem {
 public:
  TestItem(int id, Recorded& rec) : id_(id), rec_(rec) {}
  void Draw(const ScreenRect& clip) override { rec_.draws.push_back({id_, clip}); }
  int IsCulled() const override { return culled ? 1 : CDrawItem::IsCulled(); }
  int IsWorldObject() const override { return worldObject; }
  uint32_t GetTileFlags() const override { return tileFlags; }
  bool culled = false;
  int worldObject = 0;
  uint32_t tileFlags = 0;
  int id_;

 private:
  Recorded& rec_;
};

class WorldPassOverTheGrid : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    draw_grid::ResetForTests();
    InstallProgramWiring();
    CreateBackBuffer(640, 480);
    // Redraws once over the empty grid, so that a test starts with only the rectangles it dirties
    // itself; the last test counts on exactly one.
    RedrawWorld();
  }
  void TearDown() override {
    // The grid links to the items without owning them, so each is unlinked before clear() destroys
    // it.
    for (auto& i : items) i->RemoveFromDrawList();
    items.clear();
    draw_grid::ResetForTests();
    RenderTest::TearDown();
  }
  TestItem& Add(int id, int cx, int cy, ScreenRect box) {
    // Each item has its own allocation, so the grid's links and the returned reference stay good
    // when the vector grows.
    items.push_back(std::make_unique<TestItem>(id, rec));
    TestItem& t = *items.back();
    LinkIntoDrawCell(&t, cx, cy, InsertRule::AfterEqual);
    t.box = box;
    return t;
  }
  // Declared before items so that it outlives them, since each item keeps a reference to it.
  Recorded rec;
  std::vector<std::unique_ptr<TestItem>> items;
};

TEST_F(WorldPassOverTheGrid, DrawsTouchingItemsBackToFront) {
  TheViewScroll() = {1000, 2000};
  Add(1, 32, 32, {1000, 2000, 1100, 2100});          // front cell
  Add(2, 1, 30, {1050, 2050, 1060, 2060});           // back cell: drawn first
  Add(3, 32, 32, {1200, 2000, 1300, 2100});          // does not meet the rectangle
  Add(4, 32, 32, {1000, 2000, 1010, 2010}).culled = true;
  TestItem& foliage = Add(5, 32, 32, {1000, 2000, 1010, 2010});
  foliage.culled = true;
  foliage.worldObject = 1;
  foliage.tileFlags = 0x20000;
  // With the view at (1000, 2000), the dirty rectangle covers x 1000 to 1150 in the world. This
  // box starts at exactly 1150 and is still drawn, while item 3, from 1200, is not.
  Add(6, 40, 40, {1150, 2000, 1160, 2010});          // touches the rectangle's right edge
  std::vector<int> seeThrough;
  WorldPass().drawCulledFoliage = [&](CDrawItem& item, const ScreenRect&) {
    seeThrough.push_back(static_cast<TestItem&>(item).id_);
  };
  DirtyRect(ScreenRect{0, 0, 150, 100});
  RedrawWorld();
  ASSERT_EQ(rec.draws.size(), 3u);
  EXPECT_EQ(rec.draws[0].first, 2);
  EXPECT_EQ(rec.draws[1].first, 1);
  EXPECT_EQ(rec.draws[2].first, 6);
  EXPECT_EQ(rec.draws[0].second, (ScreenRect{0, 0, 150, 100})) << "items draw clipped to the dirty rectangle";
  EXPECT_EQ(seeThrough, std::vector<int>{5});
}

TEST_F(WorldPassOverTheGrid, TheGridDirtiesThroughTheList) {
  TheViewScroll() = {100, 100};
  TestItem& t = Add(1, 32, 32, {110, 120, 130, 140});
  DirtyDrawItem(&t);
  ASSERT_EQ(TheDirtyRectList().count, 1);
  // The box is in world coordinates and the list in screen coordinates: 110 - 100 = 10, 120 - 100
  // = 20, and so on.
  EXPECT_EQ(TheDirtyRectList().entries[0], (ScreenRect{10, 20, 30, 40}));
}

}  // namespace
