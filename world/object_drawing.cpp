// The world's draw items hand their drawing, boxing, culling and picking to the drawn world.
#include "world/object_drawing.h"

#include "world/container_obj.h"
#include "world/land_tiles.h"
#include "world/mobile.h"
#include "world/obj.h"

ObjectDrawingHooks& ObjectDrawing() { return HookTableInstance<ObjectDrawingHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (ObjectDrawing(), true);

// Each class overrides Draw with its own type, so the virtual call picks the hook and the hook
// gets the concrete reference without a cast.
void CObj::Draw(const ScreenRect& clip) { ObjectDrawing().drawObject(*this, clip); }
void CPreviewObj::Draw(const ScreenRect& clip) { ObjectDrawing().drawGhost(*this, clip); }
void CMobile::Draw(const ScreenRect& clip) { ObjectDrawing().drawFigure(*this, clip); }
// The player shares the figure hook with other mobiles; a change to that drawing affects both.
void CPlayerMobile::Draw(const ScreenRect& clip) { ObjectDrawing().drawFigure(*this, clip); }
void CCorpse::Draw(const ScreenRect& clip) { ObjectDrawing().drawCorpse(*this, clip); }
void CFlatLandTile::Draw(const ScreenRect& clip) { ObjectDrawing().drawFlatLand(*this, clip); }
void CSlopedLandTile::Draw(const ScreenRect& clip) { ObjectDrawing().drawSlopedLand(*this, clip); }

// The hook returns nothing: the box it works out has to be stored in the object itself.
void CObj::CalcScreenRect() { ObjectDrawing().objectBox(*this); }

int CObj::IsCulled() const { return ObjectDrawing().objectCulled(*this); }
int CMobile::IsCulled() const { return ObjectDrawing().mobileCulled(*this); }
// The qualified call goes straight to the base class and bypasses the mobile hook, so culling
// rules put in mobileCulled don't reach the player's own figure.
int CPlayerMobile::IsCulled() const { return CDrawItem::IsCulled(); }
int CFlatLandTile::IsCulled() const { return ObjectDrawing().flatLandCulled(*this); }
int CSlopedLandTile::IsCulled() const { return ObjectDrawing().slopedLandCulled(*this); }

int CMobile::HitTestSeated(int x, int y) { return ObjectDrawing().seatedPixelAt(*this, x, y); }
void CMobile::UpdateEquipmentLights() { ObjectDrawing().equipmentLightsMoved(*this); }
