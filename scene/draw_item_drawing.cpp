/*
 * Fills the caller's hook table with plain function pointers, so the world's code can draw, box,
 * cull and pick its items through the table without calling the scene's functions by name.
 */
#include "scene/draw_item_drawing.h"

void InstallObjectDrawing(ObjectDrawingHooks& hooks) {
  hooks.drawObject = &DrawWorldObject;
  hooks.drawGhost = &DrawGhostObject;
  hooks.drawFigure = &DrawFigure;
  hooks.drawCorpse = &DrawCorpse;
  hooks.drawFlatLand = &DrawFlatLandTile;
  hooks.drawSlopedLand = &DrawSlopedLandTile;
  hooks.objectBox = &CalcObjectBox;
  hooks.objectCulled = &ObjectCulled;
  hooks.mobileCulled = &MobileCulled;
  hooks.flatLandCulled = &FlatLandCulled;
  hooks.slopedLandCulled = &SlopedLandCulled;
  hooks.seatedPixelAt = &SeatedFigurePixelAt;
  hooks.equipmentLightsMoved = &MoveEquipmentLights;
}
