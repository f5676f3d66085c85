// The animation step over the world's animated objects: objects of one art id turn together.
#include "tests/world/world_fixture.h"
#include "tools/sampledata/lib/animdata_writer.h"
#include "world/anim_data.h"

namespace worldtest {
namespace {

class AnimUpdateTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    animCrap::ResetForTests();
    AnimDataRecord r;
    for (int i = 0; i < 3; ++i) r.offsets[static_cast<std::size_t>(i)] = static_cast<int8_t>(i);
    r.frameCount = 3;
    r.interval = 2;
    std::array<AnimDataRecord, 8> group{};
    group[tile::kWaterWheel % 8] = r;
    animCrap::ApplyGroup(tile::kWaterWheel / 8, group);
  }
  void TearDown() override {
    animCrap::ResetForTests();
    WorldTest::TearDown();
  }
};

TEST_F(AnimUpdateTest, AnimatedObjectsShowTheSharedFrameOfTheirEntry) {
  MakePlayer(Mob(9), 1000, 1004);  // without a player nothing is shown, so nothing turns
  CDynamicObj* a = Move(Item(1), tile::kWaterWheel, 1000, 1000);
  CDynamicObj* b = Move(Item(2), tile::kWaterWheel, 1001, 1000);
  CDynamicObj* plain = Move(Item(3), tile::kBook, 1002, 1000);
  ASSERT_TRUE(a && b && plain);
  ASSERT_TRUE(Lists().animated.Contains(a));
  ASSERT_FALSE(Lists().animated.Contains(plain));
  std::vector<int> shown;
  for (int step = 0; step < 6; ++step) {
    animCrap::Update();
    EXPECT_EQ(a->graphicOffset, b->graphicOffset);
    shown.push_back(a->graphicOffset);
    ExpectWorldConsistent("after an animation step");
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 2, 2, 0}));  // advances on even ticks
  EXPECT_EQ(plain->graphicOffset, 0);
}

}  // namespace
}  // namespace worldtest
