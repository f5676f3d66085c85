// The path search: against a breadth-first search with the same move rule on random small grids
// (every route valid, as short as possible, never cutting a corner), the expansion cap, the goal's
// tolerance and height, the order among equal estimates, a new search freeing the last one, and a
// failed allocation ending the search with no route.
#include <deque>
#include <map>
#include <random>
#include <set>

#include "platform/headless/headless.h"
#include "windows/bark_gump.h"
#include "tests/world/map_fixture.h"
#include "world/path_manager.h"
#include "world/player_movement.h"

namespace worldtest {
namespace {

using Cell = std::pair<int, int>;

class PathTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    FlatLandWithPlayer();
  }
  void TearDown() override {
    PathManager::ResetForTests();
    MapTest::TearDown();
  }
  void Wall(int x, int y) { walls_.push_back(Move(Item(++serial_), tile::kWall, x, y, 0)); }
  void ClearWalls() {
    for (CDynamicObj* w : walls_)
      if (IsLiveObject(w)) w->Release();
    walls_.clear();
  }
  static bool Free(int fx, int fy, int d) {
    int32_t z = 0;
    return CanMoveTo(fx + kDirDX[d], fy + kDirDY[d], 0, d, &z);
  }
  // A step as the search may take it: a diagonal needs both of its sides.
  static bool Steppable(int fx, int fy, int d) {
    if (!Free(fx, fy, d)) return false;
    return (d & 1) == 0 || (Free(fx, fy, d - 1) && Free(fx, fy, (d + 1) & 7));
  }
  // Steps of the shortest route, or -1.
  static int Breadth(Cell from, Cell to) {
    std::map<Cell, int> seen{{from, 0}};
    std::deque<Cell> queue{from};
    while (!queue.empty()) {
      Cell c = queue.front();
      queue.pop_front();
      if (c == to) return seen[c];
      for (int d = 0; d < 8; ++d) {
        Cell n{c.first + kDirDX[d], c.second + kDirDY[d]};
        if (seen.count(n) || !Steppable(c.first, c.second, d)) continue;
        seen[n] = seen[c] + 1;
        queue.push_back(n);
      }
    }
    return -1;
  }
  // The route from the start to the goal node, start first.
  static std::vector<Cell> Route(PathNode* goal) {
    std::vector<Cell> r;
    for (PathNode* n = goal; n; n = n->parent) r.insert(r.begin(), {n->x, n->y});
    return r;
  }

  std::vector<CDynamicObj*> walls_;
  uint32_t serial_ = 100;
};

TEST_F(PathTest, RoutesMatchABreadthFirstSearchOnRandomGrids) {
  std::mt19937 random(15);
  int found = 0, refused = 0;
  for (int grid = 0; grid < 200; ++grid) {
    SCOPED_TRACE(testing::Message() << "grid " << grid);
    ClearWalls();
    std::set<Cell> blocked;
    for (int y = 994; y <= 1006; ++y)
      for (int x = 994; x <= 1006; ++x)
        if (random() % 100 < 28) blocked.insert({x, y});
    const Cell start{994 + static_cast<int>(random() % 13), 994 + static_cast<int>(random() % 13)};
    const Cell goal{994 + static_cast<int>(random() % 13), 994 + static_cast<int>(random() % 13)};
    blocked.erase(start);
    blocked.erase(goal);
    for (const Cell& c : blocked) Wall(c.first, c.second);

    const int shortest = Breadth(start, goal);
    PathNode* end = PathManager::FindPath(start.first, start.second, 0, goal.first, goal.second, 0, 5000, 0);
    if (shortest < 0) {
      EXPECT_EQ(end, nullptr);
      ++refused;
      continue;
    }
    ASSERT_NE(end, nullptr);
    ++found;
    const std::vector<Cell> route = Route(end);
    EXPECT_EQ(route.front(), start);
    EXPECT_EQ(route.back(), goal);
    EXPECT_EQ(static_cast<int>(route.size()) - 1, shortest) << "as short as the breadth-first route";
    for (std::size_t i = 1; i < route.size(); ++i) {
      const int dx = route[i].first - route[i - 1].first, dy = route[i].second - route[i - 1].second;
      int d = -1;
      for (int k = 0; k < 8; ++k)
        if (kDirDX[k] == dx && kDirDY[k] == dy) d = k;
      ASSERT_GE(d, 0) << "a step to a neighbour";
      EXPECT_TRUE(Steppable(route[i - 1].first, route[i - 1].second, d)) << "step " << i << " valid, no corner cut";
    }
  }
  EXPECT_GT(found, 100);
  EXPECT_GT(refused, 0);
}

TEST_F(PathTest, TheCapEndsASearchForABlockedGoal) {
  for (int d = 0; d < 8; ++d) Wall(1005 + kDirDX[d], 1000 + kDirDY[d]);  // the goal is walled in
  EXPECT_EQ(PathManager::FindPath(1000, 1000, 0, 1005, 1000, 0, 100, 0), nullptr);
  EXPECT_EQ(PathManager::ExpansionCount(), 101) << "null when the 101st node is taken";
  EXPECT_EQ(PathManager::FindPath(1000, 1000, 0, 1005, 1000, 0, 9000, 0), nullptr);
  EXPECT_LE(PathManager::ExpansionCount(), PathManager::kHardCap + 1);
}

TEST_F(PathTest, TheToleranceAndTheGoalsHeight) {
  PathNode* n = PathManager::FindPath(1000, 1000, 0, 1001, 1000, 0, 100, 0);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(PathManager::ExpansionCount(), 2) << "answered when the second node is taken";
  EXPECT_EQ(n->x, 1001);
  n = PathManager::FindPath(1000, 1000, 0, 1001, 1000, 0, 100, 1);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->parent, nullptr) << "within the tolerance of the start";
  EXPECT_NE(PathManager::FindPath(1000, 1000, 0, 1003, 1000, 8, 100, 0), nullptr) << "8 higher";
  EXPECT_EQ(PathManager::FindPath(1000, 1000, 0, 1003, 1000, 9, 40, 0), nullptr) << "9 higher";
}

TEST_F(PathTest, ADiagonalNeedsBothSides) {
  Wall(1001, 1000);  // the east side of the step north-east
  PathNode* n = PathManager::FindPath(1000, 1000, 0, 1001, 999, 0, 100, 0);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(Route(n).size(), 3u) << "round by the north cell";
  EXPECT_EQ(Route(n)[1], (Cell{1000, 999}));
}

TEST_F(PathTest, AmongEqualEstimatesTheNewestIsExpandedFirst) {
  // Ten cells straight north on open ground: north, north-east and north-west all lie on shortest
  // routes; north-west is added last, so it is taken first, and so on at every node: the search
  // goes straight down one shortest route and takes no other node.
  PathNode* n = PathManager::FindPath(1000, 1000, 0, 1000, 990, 0, 100, 0);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(PathManager::ExpansionCount(), 11);
  const std::vector<Cell> route = Route(n);
  EXPECT_EQ(static_cast<int>(route.size()) - 1, 10);
  EXPECT_EQ(route[1], (Cell{999, 999}));
}

TEST_F(PathTest, ANewSearchFreesTheLastAndAFailedAllocationEndsWithNoRoute) {
  PathNode* first = PathManager::FindPath(1000, 1000, 0, 1010, 1000, 0, 500, 0);
  ASSERT_NE(first, nullptr);
  StartPathWalk(first, 2);
  EXPECT_TRUE(ThePathWalker().walking);
  EXPECT_EQ(ThePathWalker().routeStart->routeNext->x, 1001);
  // The next search frees the first one's nodes (the sanitizer build sees any leak or reuse) and
  // the walker that pointed into them stops.
  PathNode* second = PathManager::FindPath(1000, 1000, 0, 1000, 1010, 0, 500, 0);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(ThePathWalker().walking);
  EXPECT_EQ(ThePathWalker().routeStart, nullptr);
  // Memory for one block of nodes only: a search that needs more ends with none, after the box.
  PathManager::FailAllocationsAfterForTests(1);
  for (int y = 985; y <= 1015; ++y) Wall(1012, y);
  platform::headless::ClearMessageBoxes();
  EXPECT_EQ(PathManager::FindPath(1000, 1000, 0, 1014, 1000, 0, 5000, 0), nullptr);
  ASSERT_EQ(platform::headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(platform::headless::MessageBoxes()[0].text, "Failed to calloc memory.");
  EXPECT_EQ(platform::headless::MessageBoxes()[0].caption, "Oops.");
  PathManager::FailAllocationsAfterForTests(-1);
  EXPECT_NE(PathManager::FindPath(1000, 1000, 0, 1005, 1000, 0, 500, 0), nullptr) << "and the next one works";
}

TEST_F(PathTest, OnlyEveryNineteenthPathfindingRequestActs) {
  CPlayerMobile* p = ThePlayer();
  for (int i = 1; i <= 18; ++i) PathfindTo(1005, 1003, 0);
  EXPECT_FALSE(ThePathWalker().walking);
  EXPECT_EQ(p->barks, nullptr);
  PathfindTo(1005, 1003, 0);
  EXPECT_TRUE(ThePathWalker().walking);
  ASSERT_NE(ThePathWalker().routeStart, nullptr);
  EXPECT_EQ(ThePathWalker().routeStart->x, 1000);
  ASSERT_NE(p->barks, nullptr);
  EXPECT_EQ(p->barks->text, "Pathfinding to 1005, 1003, 0.");
  ASSERT_NE(p->barks->nextBark, nullptr);
  EXPECT_EQ(p->barks->nextBark->text, "1005 1003 0");
  for (int i = 1; i <= 18; ++i) PathfindTo(900, 900, 0);
  EXPECT_TRUE(ThePathWalker().walking) << "ignored";
  PathfindTo(900, 900, 0);  // the 38th: out of reach
  EXPECT_FALSE(ThePathWalker().walking);
}

}  // namespace
}  // namespace worldtest
