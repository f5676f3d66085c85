// Forgetting the world on a server change and at logout, and the facets that warn of crimes.
#include "core/app.h"
#include "world/map_manager.h"
#include "world/object_manager.h"
#include "world/player_movement.h"

bool IsCriminalWarningFacet() {
  const CApp& app = CApp::Instance();
  if (app.characterListFlags & 0x04) return true;
  return app.currentFacet != 1 && app.currentFacet != 2;
}

void ResetWorldState() {
  CApp::Instance().currentFacet = 0;
  MapManager::SetFacet(0);
  CObjectManager::ClearWorld();
  ResetWalkState();
}

void ResetWorldStateAtLogout() { ResetWorldState(); }
