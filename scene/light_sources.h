#pragma once
// Where a light object shines. Its holder is the mobile wearing it (a worn item) or the object
// itself; visibility and position come from the holder. Its light id is its direction byte when it
// is its own holder (a light source keeps its light id there) and its item tile's extra word when
// worn. The coloured pass gives graphics 14612..14633 and 15874..15883 light id 2 whatever they
// hold.
#include <cstdint>

#include "core/screen_rect.h"
#include "render/light_files.h"
#include "scene/light_kinds.h"

class CObj;

struct PlacedLight {
  const CObj* holder = nullptr;
  LightShape shape;
  LightKind kind = LightKind::White;
  ScreenRect footprint;  // on the screen: the shape's rectangle
};

// The holder of a light object.
const CObj* LightHolder(const CObj* light);
// The light id (100 or more: no light); `coloured` applies the coloured pass's substitution.
int32_t LightIdOf(const CObj* light, bool coloured);
// The shape's rectangle on the screen around the holder.
ScreenRect LightFootprint(const CObj* holder, const LightShape& shape);
// Whether something more than 4 above the holder in the cell before it (locX + 1, locY + 1) hides
// the light: a land tile, or an object whose tile flags lack 0x4; never a mobile or a figure's part.
bool IsLightCovered(const CObj* holder);

// Everything the passes check before any pixel: the holder is shown and listed, not covered, the id
// names a usable shape. False when the light gives no light.
bool PlaceLight(const CObj* light, bool coloured, PlacedLight& out);

// The light object's footprint to the dirty list (placed, moved, changed, removed): the rule of the
// pass in use, so that whatever it lit is redrawn.
void DirtyLightOf(CObj* light);
