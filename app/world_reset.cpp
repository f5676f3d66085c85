#include "app/world_reset.h"

#include "core/app.h"
#include "net/igr_session.h"
#include "world/map_manager.h"
#include "world/object_manager.h"
#include "world/player_movement.h"

void ResetWorldState() {
  CApp::Instance().currentFacet = 0;
  MapManager::SetFacet(0);
  CObjectManager::ClearWorld();
  ResetWalkState();
}

void ResetWorldStateAtLogout() {
  ResetWorldState();
  KSIGR::StopAllSessions();
}
