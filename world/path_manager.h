#pragma once
// PathManager: walking routes for the player (following, the server's pathfinding request, the
// game view's right double click): an A* search over map cells with the player's own movement
// rules (CanMoveTo), every step costing 1, diagonals only when both sides are free; the route it
// finds is a shortest one, and among nodes of equal estimate the newest is expanded first. The search
// answers the goal node; the route runs back from it through the parent links. Its nodes stay the
// path manager's until FreePath or the next search, which frees them first.
#include <cstdint>

struct PathNode {
  float f = 0, h = 0, g = 0;
  int32_t x = 0, y = 0, z = 0;
  PathNode* parent = nullptr;
  PathNode* routeNext = nullptr;
  PathNode* children[8] = {};
  PathNode* next = nullptr;  // the open or the closed list

  // The search's own bookkeeping.
  PathNode* hashNext = nullptr;
  PathNode* stackNext = nullptr;
  bool closed = false;
  bool onStack = false;
};

class PathManager {
 public:
  static constexpr int kHardCap = 5000;

  static void startup();
  static void shutdown();
  static void ResetForTests();
  // The goal node of a route from start to goal (within tolerance in x and y and 8 in height), or
  // null when the open list runs dry, more than cap (or 5000) nodes were taken from it, or memory
  // ran out.
  static PathNode* FindPath(int32_t sx, int32_t sy, int32_t sz, int32_t gx, int32_t gy, int32_t gz, int cap,
                            int tolerance);
  // Frees every node of the last search.
  static void FreePath();
  // Nodes taken from the open list by the last search.
  static int ExpansionCount();
  // Tests: the allocation of node storage fails after this many more blocks (-1: never).
  static void FailAllocationsAfterForTests(int blocks);
};

// The game view's path walker: on while a route is walked.
struct PathWalker {
  bool walking = false;
  PathNode* current = nullptr;
  PathNode* routeStart = nullptr;
  int facing = 0;
};
PathWalker& ThePathWalker();
// From the goal up the parent links, each parent's route next becomes its child.
void RelinkPathNodes(PathNode* goal);
// Path walking on along the route to goal, from its first node, with the player's facing.
void StartPathWalk(PathNode* goal, int facing);
