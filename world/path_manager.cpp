#include "world/path_manager.h"

#include "core/ks_report.h"

void PathManager::startup() {
  KSReport::message("PathManager::startup: begin.\n");
  ThePathWalker() = PathWalker{};
}
void PathManager::shutdown() {
  KSReport::trace("PathManager::shutdown: begin.\n");
  FreePath();
}
void PathManager::ResetForTests() { ThePathWalker() = PathWalker{}; }

PathNode* PathManager::FindPath(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int, int) { return nullptr; }
void PathManager::FreePath() {}

PathWalker& ThePathWalker() {
  static PathWalker w;
  return w;
}

void RelinkPathNodes(PathNode* goal) {
  for (PathNode* n = goal; n && n->parent; n = n->parent) n->parent->routeNext = n;
}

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
