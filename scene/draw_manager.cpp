/*
 * Sets the map manager's shared height cut: startup only switches it off, while the test reset
 * restores the entire struct.
 */
#include "scene/draw_manager.h"

#include "core/ks_report.h"
#include "world/map_manager.h"

void DrawManager::startup() {
  KSReport::message("DrawManager::startup: begin.\n");
  MapManager::GetHeightCut().on = false;
}

void DrawManager::ResetForTests() { MapManager::GetHeightCut() = HeightCut{}; }
