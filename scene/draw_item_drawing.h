#pragma once
// The drawn world's side of the world's draw items: how each class draws, boxes itself, is culled
// and picked. The program's wiring installs these into the world's ObjectDrawing() table.
#include "core/screen_rect.h"
#include "world/object_drawing.h"

class CObj;
class CPreviewObj;
class CMobile;
class CCorpse;
class CFlatLandTile;
class CSlopedLandTile;

void DrawWorldObject(CObj& object, const ScreenRect& clip);
// Ghost statics are always translucent.
void DrawGhostObject(CPreviewObj& ghost, const ScreenRect& clip);
void DrawFigure(CMobile& figure, const ScreenRect& clip);
void DrawCorpse(CCorpse& corpse, const ScreenRect& clip);
void DrawFlatLandTile(CFlatLandTile& tile, const ScreenRect& clip);
void DrawSlopedLandTile(CSlopedLandTile& tile, const ScreenRect& clip);
// The screen box from the object's art (a land-sized diamond box without art).
void CalcObjectBox(CObj& object);
int ObjectCulled(const CObj& object);
int MobileCulled(const CMobile& mobile);
int FlatLandCulled(const CFlatLandTile& tile);
int SlopedLandCulled(const CSlopedLandTile& tile);
int SeatedFigurePixelAt(CMobile& mobile, int x, int y);
void MoveEquipmentLights(CMobile& mobile);

// Fills the table with the functions above.
void InstallObjectDrawing(ObjectDrawingHooks& hooks);
