/*
 * Searches for a walking route over map cells and hands it to the path walker. FindPath takes the
 * open node with the lowest estimate, closes it and has Expand offer its neighbours to
 * AddSuccessor, which makes new nodes or improves known ones. The nodes, both lists and the hash
 * buckets are shared state, so one search result exists at a time. StartPathWalk turns the parent
 * links into forward links and needs the nodes still alive.
 */
#include "world/path_manager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/ks_report.h"
#include "platform/message_box.h"
#include "world/player_movement.h"

namespace {

constexpr int kNodesPerBlock = 512;
constexpr int kHashBuckets = 4096;

// Nodes are never freed singly. They keep their addresses until FreePath deletes the blocks, so
// plain pointers can link them.
struct NodeBlock {
  NodeBlock* next = nullptr;
  int used = 0;
  PathNode nodes[kNodesPerBlock];
};

struct SearchState {
  NodeBlock* blocks = nullptr;
  PathNode* open = nullptr;    // ascending f
  PathNode* closed = nullptr;  // newest first
  PathNode* buckets[kHashBuckets] = {};
  int expansions = 0;
  // -1 never fails, 0 fails every new block, and a positive number is counted down by one for each
  // block allocated.
  int failAfter = -1;
  float gx = 0, gy = 0, gz = 0;
};
SearchState& S() {
  static SearchState s;
  return s;
}

void ReportNoMemory() { platform::ShowMessageBox("Failed to calloc memory.", "Oops.", platform::MB_OK); }

PathNode* NewNode() {
  SearchState& s = S();
  // Only the newest block, at the head, can have room left.
  if (!s.blocks || s.blocks->used == kNodesPerBlock) {
    NodeBlock* b = nullptr;
    if (s.failAfter != 0) b = new (std::nothrow) NodeBlock;
    if (s.failAfter > 0) --s.failAfter;
    if (!b) {
      ReportNoMemory();
      return nullptr;
    }
    b->next = s.blocks;
    s.blocks = b;
  }
  return &s.blocks->nodes[s.blocks->used++];
}

// Unsigned arithmetic lets negative coordinates and large products wrap in a defined way. The mask
// needs the bucket count to be a power of two.
std::size_t Bucket(int32_t x, int32_t y, int32_t z) {
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
               static_cast<uint32_t>(z) * 83492791u;
  return h & (kHashBuckets - 1);
}

// The height is part of the key, so two floors of the same cell are separate nodes.
PathNode* FindNode(int32_t x, int32_t y, int32_t z) {
  for (PathNode* n = S().buckets[Bucket(x, y, z)]; n; n = n->hashNext)
    if (n->x == x && n->y == y && n->z == z) return n;
  return nullptr;
}

// The steps still needed on open ground: every step costs 1, diagonals too, so the estimate is the
// larger of the distances in x and y. It never overestimates, so the first route found to the goal
// is a shortest one.
float Heuristic(int32_t x, int32_t y, int32_t z) {
  const SearchState& s = S();
  (void)z;
  return std::max(std::abs(static_cast<float>(x) - s.gx), std::abs(static_cast<float>(y) - s.gy));
}

// Before the first node whose f is not below the new one's: among equal f the newest comes first.
void InsertOpen(PathNode* node) {
  // Walking along the links rather than the nodes means the head of the list needs no special
  // case.
  PathNode** link = &S().open;
  while (*link && (*link)->f < node->f) link = &(*link)->next;
  node->next = *link;
  *link = node;
}

void RemoveOpen(PathNode* node) {
  for (PathNode** link = &S().open; *link; link = &(*link)->next)
    if (*link == node) {
      *link = node->next;
      node->next = nullptr;
      return;
    }
}

// A node is expanded once and has at most eight successors, so a free slot is there for each.
void AddChild(PathNode* parent, PathNode* child) {
  for (PathNode*& slot : parent->children)
    if (!slot) {
      slot = child;
      return;
    }
}

// A closed node reached more cheaply: its descendants follow.
void Propagate(PathNode* improved) {
  // The stack is threaded through the nodes themselves. The onStack flag keeps a node from being
  // pushed twice, which would overwrite its stackNext and lose the nodes below it.
  PathNode* stack = improved;
  improved->onStack = true;
  improved->stackNext = nullptr;
  while (stack) {
    PathNode* m = stack;
    stack = m->stackNext;
    m->onStack = false;
    for (PathNode* c : m->children) {
      // A child may have a better parent elsewhere, so only children that gain are changed. When
      // m's cost falls from 6 to 4, a child at 7 becomes 5 and a child at 5 stays as it is.
      if (!c || !(m->g + 1 < c->g)) continue;
      c->g = m->g + 1;
      c->parent = m;
      c->f = c->g + c->h;
      if (!c->onStack) {
        c->onStack = true;
        c->stackNext = stack;
        stack = c;
      }
    }
  }
}

// False when memory ran out.
bool AddSuccessor(PathNode* parent, int32_t x, int32_t y, int32_t z) {
  const float g = parent->g + 1;
  if (PathNode* known = FindNode(x, y, z)) {
    AddChild(parent, known);
    if (g < known->g) {
      known->g = g;
      known->parent = parent;
      known->f = g + known->h;
      // A closed node may already have passed its old cost on to its children; an open one has
      // none yet and only needs its place in the list changed.
      if (known->closed) {
        Propagate(known);
      } else {
        // Filed again by its new estimate: the open list stays in order.
        RemoveOpen(known);
        InsertOpen(known);
      }
    }
    return true;
  }
  PathNode* n = NewNode();
  if (!n) return false;
  n->x = x, n->y = y, n->z = z;
  n->parent = parent;
  n->g = g;
  n->h = Heuristic(x, y, z);
  n->f = n->g + n->h;
  const std::size_t b = Bucket(x, y, z);
  n->hashNext = S().buckets[b];
  S().buckets[b] = n;
  InsertOpen(n);
  AddChild(parent, n);
  return true;
}

// The eight neighbours; a diagonal only when both of its sides can be entered too.
bool Expand(PathNode* node) {
  bool free[8];
  int32_t z[8];
  // The even, straight directions are tested first because each diagonal reads the results of its
  // two neighbours; direction 7 looks at 6 and, through the mask, 0. The height z[d] is used only
  // where free[d] is true.
  for (int d = 0; d < 8; d += 2) free[d] = CanMoveTo(node->x + kDirDX[d], node->y + kDirDY[d], node->z, d, &z[d]);
  for (int d = 1; d < 8; d += 2)
    free[d] = free[d - 1] && free[(d + 1) & 7] &&
              CanMoveTo(node->x + kDirDX[d], node->y + kDirDY[d], node->z, d, &z[d]);
  for (int d = 0; d < 8; ++d)
    if (free[d] && !AddSuccessor(node, node->x + kDirDX[d], node->y + kDirDY[d], z[d])) return false;
  return true;
}

}  // namespace

void PathManager::startup() {
  KSReport::message("PathManager::startup: begin.\n");
  ThePathWalker() = PathWalker{};
}

void PathManager::shutdown() {
  KSReport::trace("PathManager::shutdown: begin.\n");
  FreePath();
}

void PathManager::ResetForTests() {
  FreePath();
  S().failAfter = -1;
  S().expansions = 0;
  ThePathWalker() = PathWalker{};
}

void PathManager::FailAllocationsAfterForTests(int blocks) { S().failAfter = blocks; }
int PathManager::ExpansionCount() { return S().expansions; }

void PathManager::FreePath() {
  SearchState& s = S();
  while (NodeBlock* b = s.blocks) {
    s.blocks = b->next;
    delete b;
  }
  s.open = s.closed = nullptr;
  std::memset(s.buckets, 0, sizeof s.buckets);
  // The walker points into the nodes just deleted, so it is stopped and its pointers cleared here.
  // A new search therefore also ends a walk in progress.
  PathWalker& walker = ThePathWalker();
  walker.walking = false;
  walker.current = walker.routeStart = nullptr;
}

PathNode* PathManager::FindPath(int32_t sx, int32_t sy, int32_t sz, int32_t gx, int32_t gy, int32_t gz, int cap,
                                int tolerance) {
  // Besides freeing the old nodes this empties the buckets and lists, which the start node is then
  // written into directly.
  FreePath();
  SearchState& s = S();
  s.expansions = 0;
  s.gx = static_cast<float>(gx), s.gy = static_cast<float>(gy), s.gz = static_cast<float>(gz);
  PathNode* start = NewNode();
  if (!start) return nullptr;
  start->x = sx, start->y = sy, start->z = sz;
  start->h = Heuristic(sx, sy, sz);
  start->f = start->h;
  s.buckets[Bucket(sx, sy, sz)] = start;
  s.open = start;
  for (;;) {
    PathNode* node = s.open;
    if (!node) return nullptr;
    s.open = node->next;
    node->next = s.closed;
    node->closed = true;
    s.closed = node;
    ++s.expansions;
    // The count was raised just before, so with a cap of 500 the 500th node is still examined and
    // the 501st ends the search.
    if (s.expansions > cap || s.expansions > kHardCap) return nullptr;
    // With a goal of 100, 100, 0 and tolerance 1, the node 99, 101, 8 is accepted and 98, 100, 0
    // is not.
    if (std::abs(gx - node->x) <= tolerance && std::abs(gy - node->y) <= tolerance && std::abs(gz - node->z) <= 8)
      return node;
    // Running out of memory frees the nodes at once; after the other failures they stay until
    // FreePath or the next search.
    if (!Expand(node)) {
      FreePath();
      return nullptr;
    }
  }
}

PathWalker& ThePathWalker() {
  static PathWalker w;
  return w;
}

void RelinkPathNodes(PathNode* goal) {
  for (PathNode* n = goal; n && n->parent; n = n->parent) n->parent->routeNext = n;
}

// The goal must not be null. When it is the start node itself, the route is that single node.
void StartPathWalk(PathNode* goal, int facing) {
  PathWalker& walker = ThePathWalker();
  walker.walking = true;
  RelinkPathNodes(goal);
  PathNode* first = goal;
  while (first->parent) first = first->parent;
  walker.routeStart = first;
  walker.current = first;
  walker.facing = facing;
}
