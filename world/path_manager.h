#pragma once
// PathManager: walking routes for the player (following, the server's pathfinding request, the
// game view's right double click). The search itself comes with the pathfinding code; for now no
// route is ever found.
#include <cstdint>

struct PathNode {
  float f = 0, h = 0, g = 0;
  int32_t x = 0, y = 0, z = 0;
  PathNode* parent = nullptr;
  PathNode* routeNext = nullptr;
  PathNode* children[8] = {};
  PathNode* next = nullptr;
};

class PathManager {
 public:
  static void startup();
  static void shutdown();
  static void ResetForTests();
  // The goal node of a route from start to goal, or null.
  static PathNode* FindPath(int32_t sx, int32_t sy, int32_t sz, int32_t gx, int32_t gy, int32_t gz, int cap,
                            int tolerance);
  static void FreePath();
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
