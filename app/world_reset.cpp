#include "app/world_reset.h"

#include "core/app.h"
#include "net/igr_session.h"
#include "scene/effect_sequence.h"
#include "scene/light_levels.h"
#include "world/map_manager.h"
#include "world/object_manager.h"
#include "world/player_movement.h"
#include "world/seasons.h"
#include "world/view_scroll.h"
#include "world/world_actions.h"

void ResetWorldState() {
  // Sequences end unplayed: nothing they would start belongs to the new world.
  DropAllSequences();
  // Both light levels: the server's and the one the player's own light adds to.
  ResetLightLevels();
  CApp::Instance().currentFacet = 0;
  MapManager::SetFacet(0);
  TheViewScroll() = ViewScroll{};
  SetCurrentSeason(1);
  CObjectManager::ClearWorld();
  // The land and statics are loaded again at the next centring.
  MapManager::Invalidate();
  // The player's pending steps and the walk queue.
  ResetWalkState();
}

void ResetWorldStateAtLogout() {
  ResetWorldState();
  KSIGR::StopAllSessions();
}
