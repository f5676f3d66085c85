#pragma once
// Picking: the draw item under a point of the game view. The grid is searched in the reverse of the
// drawing order (the cells front to back, each cell's list from its tail), so the first hit is the
// item drawn on top. Figures are tested pixel by pixel through their frames, statics and items
// through their art, land tiles by their diamond.
class CDrawItem;

// The front-most draw item with a visible pixel under game-view point (x, y), or null; with
// excludeLand set land tiles are left out.
CDrawItem* PickDrawItem(int x, int y, int excludeLand);
// The land tile whose box holds the point and whose box centre is nearest to it (on equal distance
// the one in the later cell of the drawing order), or null.
CDrawItem* PickLandTile(int x, int y);

// The land diamond test against a box's top-left corner: 20 < dx + dy < 66 and |dy - dx| <= 22.
bool InLandDiamond(int dx, int dy);
