// Which animation entry and frame a figure shows: one table over body types, the mobile's state,
// its equipment and facing; a light held in the second hand; bodies drawn as another type; corpses;
// and bodies aliased outside the layouts.
#include "scene/anim_select.h"
#include "tests/scene/world_draw_fixture.h"
#include "tests/support/program_folder.h"
#include "tools/sampledata/lib/installation.h"
#include "world/def_tables.h"

namespace rendertest {
namespace {

using worldtest::Item;
using worldtest::Mob;

// Item graphics of this test whose tile data names an animation id.
constexpr uint16_t kFirstTestGraphic = 1500;

// Each test gets a fresh fixture object, so both counters restart per test. Within a test they
// only grow, which gives every mobile and item its own serial and every held item its own tile
// record.
class AnimSelectTest : public WorldDrawTest {
 protected:
  // An item graphic showing animation `anim`.
  uint16_t GraphicOfAnim(int anim, uint32_t flags = 0) {
    // A new graphic per call keeps the items apart: the tile record is shared by all items of one
    // graphic, so reusing a number would change the animation of an item made earlier.
    const uint16_t g = static_cast<uint16_t>(kFirstTestGraphic + next_++);
    ItemTileData* t = MutableItemTile(g);
    t->extra1 = static_cast<uint16_t>(anim);
    t->flags = flags;
    return g;
  }
  uint32_t serial_ = 100;
  int next_ = 0;
};

// Stored direction for each facing 0 to 7. Only five directions are stored, counted outward from
// facing 3: facings 2 and 4 share 1, 1 and 5 share 2, 0 and 6 share 3, and 7 alone uses 4.
constexpr int kStored[8] = {3, 2, 1, 0, 1, 2, 3, 4};

TEST_F(AnimSelectTest, OneTableOverBodyStateAndFacing) {
  struct Row {
    const char* what;
    int body;
    bool standing, running, war;
    int hand1, hand2;  // animation ids in the hands, 0 for none
    bool mounted;
    // A frame of -1 means that no action is being played: the pose follows from the state and the
    // frame from the counter. With a frame of 0 or more the action is used instead, and the
    // counter has no say.
    int frame, action, counter, facing;
    // Worked as the body's first entry plus five entries per action. People start at 35000 with
    // 175 per body from 400, animals at 22000 with 65 per body from 200, and monsters at 110 times
    // the body. So 401 standing is 35000 + 175 + 4 * 5 = 35195.
    uint32_t wantBase;  // the entry without its stored direction
    int wantFrame;
  };
  // The offsets after the body's base show the action chosen. Walking uses 0, or 1 with animation
  // 520 in the second hand, while 576 there leaves it at 0; running uses 2 or 3 in the same way.
  // Mounted figures use 25, 23 and 24 for standing, walking and running.
  const std::vector<Row> rows = {
      {"401 standing", 401, true, false, false, 0, 0, false, -1, 0, 7, 1, 35000 + 175 + 20, 0},
      {"401 standing, facing 5", 401, true, false, false, 0, 0, false, -1, 0, 7, 5, 35000 + 175 + 20, 0},
      {"walking empty-handed", 400, false, false, false, 0, 0, false, -1, 0, 12, 4, 35000, 12 % 9},
      {"walking armed", 400, false, false, false, 0, 520, false, -1, 0, 12, 4, 35000 + 5, 3},
      {"walking with a two-handed item", 400, false, false, false, 0, 576, false, -1, 0, 12, 4, 35000, 3},
      {"running empty-handed", 400, false, true, false, 0, 0, false, -1, 0, 20, 0, 35000 + 10, 2},
      {"running armed", 400, false, true, false, 0, 520, false, -1, 0, 20, 0, 35000 + 15, 2},
      {"walking in war mode", 400, false, false, true, 0, 0, false, -1, 0, 5, 3, 35000 + 75, 5},
      {"war stance with a listed weapon", 400, true, false, true, 611, 0, false, -1, 0, 5, 3, 35000 + 40, 0},
      {"war stance with another weapon", 400, true, false, true, 618, 0, false, -1, 0, 5, 3, 35000 + 35, 0},
      {"mounted, standing", 400, true, false, false, 0, 0, true, -1, 0, 9, 2, 35000 + 125, 0},
      {"mounted, walking", 400, false, false, false, 0, 0, true, -1, 0, 7, 2, 35000 + 115, 3},
      {"mounted, running", 400, false, true, false, 0, 0, true, -1, 0, 7, 2, 35000 + 120, 3},
      {"a ghost stands whatever its war mode", 402, true, false, true, 0, 0, false, -1, 0, 0, 6, 35000 + 20, 0},
      {"an action above 34 draws action 0, frame 0", 400, false, false, false, 0, 0, false, 2, 40, 0, 4, 35000, 0},
      {"a people action at its frame", 400, false, false, false, 0, 0, false, 3, 12, 0, 4, 35000 + 60, 3},
      {"monster standing", 1, true, false, false, 0, 0, false, -1, 0, 3, 7, 110 + 5, 0},
      {"monster walking", 1, false, false, false, 0, 0, false, -1, 0, 5, 7, 110, 5},
      {"monster of set C standing", 13, true, false, false, 0, 0, false, -1, 0, 7, 7, 13 * 110 + 40, 2},
      {"monster of set D running", 9, false, true, false, 0, 0, false, -1, 0, 1, 7, 9 * 110 + 95, 1},
      {"monster action 12 is struck (4)", 1, false, false, false, 0, 0, false, 2, 12, 0, 7, 110 + 20, 2},
      {"animal standing", 204, true, false, false, 0, 0, false, -1, 0, 6, 3, 22000 + 4 * 65 + 10, 0},
      {"animal walking", 204, false, false, false, 0, 0, false, -1, 0, 6, 3, 22000 + 4 * 65, 2},
      {"animal running", 204, false, true, false, 0, 0, false, -1, 0, 6, 3, 22000 + 4 * 65 + 5, 2},
      {"type 1 standing", 150, true, false, false, 0, 0, false, -1, 0, 4, 3, 150 * 110 + 10, 0},
      {"set F walks as an animal", 206, false, false, false, 0, 0, false, -1, 0, 6, 3, 22000 + 6 * 65, 2},
      {"set E and B: action 5 becomes 4", 5, false, false, false, 0, 0, false, 1, 5, 0, 3, 5 * 110 + 20, 1},
  };
  for (const Row& r : rows) {
    // All rows share the same checks below, so the trace is what tells which row failed.
    SCOPED_TRACE(r.what);
    CMobile* m = PlaceMobile(Mob(serial_++), static_cast<uint16_t>(r.body), 1000, 1000, 0, static_cast<uint8_t>(r.facing));
    ASSERT_NE(m, nullptr);
    m->standing = r.standing;
    m->warMode = r.war;
    // Layer 1 is the first hand and layer 2 the second. An id of 0 leaves the hand empty instead
    // of wearing an item with animation 0.
    if (r.hand1) Wear(m, Item(serial_++), GraphicOfAnim(r.hand1), 1);
    if (r.hand2) Wear(m, Item(serial_++), GraphicOfAnim(r.hand2), 2);
    if (r.mounted) Wear(m, Item(serial_++), sampledata::tile::kHorseMount, 25);
    // Standing, war mode and the equipment are not overwritten below, so they reach the lookup
    // through this state; it is taken after they are set. Only running, counter, frame and action
    // come straight from the row.
    FigureState s = FigureStateOf(*m);
    s.running = r.running;
    s.counter = r.counter;
    s.frame = r.frame;
    s.action = r.action;
    AnimPick pick;
    // The ghost is looked up as body 400 although its mobile has body 402. Its standing pose in
    // war mode therefore has to come from the state, since the body argument alone looks like a
    // living person's.
    const int body = r.body == 402 ? 400 : r.body;
    ASSERT_TRUE(GetMobileAnimIndex(body, s, pick));
    // Monster 1 standing with facing 7 gives 110 + 5 + 4 = 119.
    EXPECT_EQ(pick.entry, r.wantBase + static_cast<uint32_t>(kStored[r.facing]));
    EXPECT_EQ(pick.frame, r.wantFrame);
    m->Release();
  }
  // Body 0 counts as found, with entry 0 and frame 0, so a true answer alone does not mean that
  // there is a figure to draw.
  AnimPick none;
  EXPECT_TRUE(GetMobileAnimIndex(0, FigureState{}, none));
  EXPECT_EQ(none.entry, 0u);
  EXPECT_EQ(none.frame, 0);
}

// Bit 0x80 of the direction picks the second of two lying poses: action 22 instead of 21 for
// people, 12 instead of 8 for animals, 3 instead of 2 for monsters. The frame is fixed by the body
// type, 5 or 3, with no counter involved.
TEST_F(AnimSelectTest, CorpsesLieByTheirBodyType) {
  struct Row {
    int body, direction;
    // Needs more than 16 bits: body 574 lies at 35000 + 30450 + 105 = 65555.
    uint32_t wantBase;
    int wantFrame;
  };
  const std::vector<Row> rows = {
      {400, 3, 35000 + 21 * 5, 5},             {400, 0x83, 35000 + 22 * 5, 5},
      {150, 3, 150 * 110 + 8 * 5, 5},          {204, 3, 22000 + 4 * 65 + 8 * 5, 5},
      {204, 0x83, 22000 + 4 * 65 + 12 * 5, 5}, {1, 3, 110 + 2 * 5, 3},
      {1, 0x83, 110 + 3 * 5, 3},               {574, 3, 35000 + 174 * 175 + 21 * 5, 5},
      {206, 3, 22000 + 6 * 65 + 8 * 5, 5},     {5, 3, 5 * 110 + 2 * 5, 3},
  };
  for (const Row& r : rows) {
    AnimPick pick;
    ASSERT_TRUE(GetCorpseAnimIndex(r.body, r.direction, pick)) << r.body;
    // The mask drops bit 0x80 before the table is read; 0x83 would otherwise index far past its
    // eight values. Both 3 and 0x83 give stored direction 0.
    EXPECT_EQ(pick.entry, r.wantBase + static_cast<uint32_t>(kStored[r.direction & 7])) << r.body << " " << r.direction;
    EXPECT_EQ(pick.frame, r.wantFrame) << r.body;
  }
}

TEST_F(AnimSelectTest, AnAliasOutsideTheLayoutsHasNoEntry) {
  // "body.def" turns body 400 into 183 (a person's body numbered below the people layout), 500 into
  // 150 (a monster): the first has no entry rather than a negative one, the second the monster's.
  const std::string folder = testenv::UseFreshProgramFolder("anim-alias");
  // Every table file is written, the unused ones empty, so that nothing but the two body lines can
  // affect the result.
  for (int k = 0; k < kDefTableCount; ++k)
    ASSERT_TRUE(sampledata::WriteText(folder, DefTableSet::FileName(static_cast<DefKind>(k)),
                                      static_cast<DefKind>(k) == DefKind::Body ? "400 {183} 0\r\n500 {150} 0\r\n" : ""));
  // The answer is not a count of lines: it is 1 for the two lines here and also for the four lines
  // of the conversion test.
  ASSERT_EQ(DefTableSet::LoadAll(), 1);
  CMobile* m = PlaceMobile(Mob(1), 400, 1000, 1000, 0, 3);
  // Moving selects action 0. A standing type 1 body would use action 2 and give 16510 instead of
  // 16500.
  m->standing = 0;
  AnimPick pick;
  // The people formula would give 35000 + (183 - 400) * 175 = -2975, which as an unsigned entry
  // would turn into a huge number.
  EXPECT_FALSE(GetMobileAnimIndex(400, FigureStateOf(*m), pick));
  ASSERT_TRUE(GetMobileAnimIndex(500, FigureStateOf(*m), pick));
  EXPECT_EQ(pick.entry, 150u * 110 + 0);  // a moving type-1 body walks (action 0), stored direction 0
  // The loaded tables are global, so the aliases would otherwise stay in force for later tests.
  DefTableSet::ResetForTests();
}

TEST_F(AnimSelectTest, ALightInTheSecondHandStandsWithItsOwnCycle) {
  // The rule holds for the light's own animation (drawn with the figure): a light-source item in
  // the second hand, drawn as its animation 520 on a standing body 400.
  constexpr int kLight = 520;
  struct Row {
    const char* what;
    bool war, mounted, lightFlag;
    // Passed as the body to look up, while the state stays that of the person holding the light.
    // This is how one figure can stand in action 4 while its light plays another action.
    int drawn;  // the animation drawn: the light's, or the body's own
    // 20 % 9 and 20 % 6 are both 2, so the frame cannot tell the two cycles apart; the action in
    // the entry does.
    int wantAction, wantFrame;  // counter 20: frame 20 mod (cycle - 1)
  };
  const std::vector<Row> rows = {
      {"standing in peace: action 0 over 10 frames", false, false, true, kLight, 0, 20 % 9},
      {"standing mounted: action 28 over 7 frames", false, true, true, kLight, 28, 20 % 6},
      {"standing in war mode: the people defaults", true, false, true, kLight, 2, 20 % 9},
      {"not a light source: standing", false, false, false, kLight, 4, 0},
      {"not a light source: mounted", false, true, false, kLight, 25, 0},
      {"the body itself stands as usual", false, false, true, 400, 4, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CMobile* m = PlaceMobile(Mob(serial_++), 400, 1000, 1000, 0, 3);
    ASSERT_NE(m, nullptr);
    m->standing = true;
    m->warMode = r.war;
    // Without the flag the item still shows animation 520, so the rows differ in nothing but its
    // being a light source.
    Wear(m, Item(serial_++), GraphicOfAnim(kLight, r.lightFlag ? TileFlag::LightSource : 0), 2);
    if (r.mounted) Wear(m, Item(serial_++), sampledata::tile::kHorseMount, 25);
    FigureState s = FigureStateOf(*m);
    s.running = false;
    s.counter = 20;
    s.frame = -1;
    AnimPick pick;
    ASSERT_TRUE(GetMobileAnimIndex(r.drawn, s, pick));
    // The light's block starts at 35000 + 120 * 175 = 56000. Standing mounted adds 28 * 5, giving
    // 56140, and facing 3 adds 0.
    EXPECT_EQ(pick.entry, 35000u + static_cast<uint32_t>((r.drawn - 400) * 175 + r.wantAction * 5 + kStored[3]));
    EXPECT_EQ(pick.frame, r.wantFrame);
    m->Release();
  }
}

TEST_F(AnimSelectTest, ABodyDrawnAsAnotherTypeConvertsItsAction) {
  // "body.def" draws monster 1 as the person 400, monster 2 as the animal 204, monster 3 as the
  // type 1 body 150 and the animal 205 as monster 1. An action played at a frame goes through the
  // column of the conversion table for the two types (values from the table, worked by hand;
  // actions past a type's range are first cut to that type's default).
  const std::string folder = testenv::UseFreshProgramFolder("anim-convert");
  for (int k = 0; k < kDefTableCount; ++k)
    ASSERT_TRUE(sampledata::WriteText(
        folder, DefTableSet::FileName(static_cast<DefKind>(k)),
        static_cast<DefKind>(k) == DefKind::Body ? "1 {400} 0\r\n2 {204} 0\r\n3 {150} 0\r\n205 {1} 0\r\n" : ""));
  ASSERT_EQ(DefTableSet::LoadAll(), 1);
  // First entry of each body drawn, in which the converted action is then counted in steps of
  // five.
  constexpr uint32_t kPeople400 = 35000, kAnimal204 = 22000 + 4 * 65, kMonster150 = 150 * 110, kMonster1 = 110;
  struct Row {
    const char* what;
    // The body asked for, before "body.def" replaces it. Its own type says how the action number
    // is read, and the type of the replacement says which entries are used: 205 has an animal's
    // actions but monster 1's entries.
    int body, action;
    uint32_t base;
    int wantAction;
  };
  const std::vector<Row> rows = {
      {"monster to people, 0", 1, 0, kPeople400, 0},
      {"monster to people, 2", 1, 2, kPeople400, 21},
      {"monster to people, 3", 1, 3, kPeople400, 22},
      {"monster to people, 5", 1, 5, kPeople400, 11},
      {"monster to people, 11", 1, 11, kPeople400, 3},
      {"monster to people, 15", 1, 15, kPeople400, 30},
      {"monster to people, 17", 1, 17, kPeople400, 5},
      {"monster to people, 1: the default", 1, 1, kPeople400, 4},
      {"monster to people, 20: the default", 1, 20, kPeople400, 4},
      {"monster to animal, 3", 2, 3, kAnimal204, 12},
      {"monster to animal, 10", 2, 10, kAnimal204, 7},
      {"monster to animal, 11", 2, 11, kAnimal204, 3},
      {"monster to animal, 1: the default", 2, 1, kAnimal204, 2},
      {"monster to animal, 17: an animal's 2, then 8", 2, 17, kAnimal204, 8},
      {"monster to type 1, 2", 3, 2, kMonster150, 8},
      {"monster to type 1, 4", 3, 4, kMonster150, 5},
      {"monster to type 1, 7", 3, 7, kMonster150, 5},
      {"monster to type 1, 1: the default", 3, 1, kMonster150, 2},
      {"monster to type 1, 11: type 1's 2, then 8", 3, 11, kMonster150, 8},
      {"animal to monster, 1", 205, 1, kMonster1, 19},
      {"animal to monster, 3", 205, 3, kMonster1, 11},
      {"animal to monster, 5", 205, 5, kMonster1, 4},
      {"animal to monster, 8", 205, 8, kMonster1, 2},
      {"animal to monster, 9", 205, 9, kMonster1, 17},
      {"animal to monster, 2: the default", 205, 2, kMonster1, 1},
      {"animal to monster, 21: the default", 205, 21, kMonster1, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CMobile* m = PlaceMobile(Mob(serial_++), static_cast<uint16_t>(r.body), 1000, 1000, 0, 3);
    ASSERT_NE(m, nullptr);
    FigureState s = FigureStateOf(*m);
    // A frame of 0 or more marks the action as played; with -1 the action of the row would be
    // ignored.
    s.frame = 2;
    s.action = r.action;
    AnimPick pick;
    ASSERT_TRUE(GetMobileAnimIndex(r.body, s, pick));
    // Monster 1 playing action 2 is drawn as person 400 in action 21: 35000 + 21 * 5 + 0 = 35105.
    EXPECT_EQ(pick.entry, r.base + static_cast<uint32_t>(r.wantAction * 5 + kStored[3]));
    // Conversion changes the action but keeps the frame.
    EXPECT_EQ(pick.frame, 2);
    m->Release();
  }
  DefTableSet::ResetForTests();
}

TEST(MountItems, NameTheirMountBody) {
  // An item missing from the table gives body 200, so the result cannot be used to find out
  // whether an item is a mount.
  EXPECT_EQ(MountItemToBody(16034), 204);
  EXPECT_EQ(MountItemToBody(16058), 187);
  EXPECT_EQ(MountItemToBody(16046), 200);  // not in the table
  EXPECT_EQ(MountItemToBody(1), 200);
}

}  // namespace
}  // namespace rendertest
