#include "app/world_reset.h"

#include "core/app.h"
#include "render/effect_sequence.h"
#include "render/light_levels.h"
#include "world/map_manager.h"
#include "world/object_manager.h"
#include "world/player_movement.h"

void ResetWorldState() {
  // Sequences end unplayed: nothing they would start belongs to the new world.
  DropAllSequences();
  ResetLightLevels();
  CApp::Instance().currentFacet = 0;
  MapManager::SetFacet(0);
  CObjectManager::ClearWorld();
  ResetWalkState();
}

void ResetWorldStateAtLogout() { ResetWorldState(); }
