#pragma once
// Names that other parts of the client own and are building at the same time, in their least form
// until those parts join: the picking under a game-view point and the notoriety hue of a mobile.
// Everything here goes when the owning part arrives.
#include <cstdint>

class CDrawItem;
class CMobile;

// The front-most draw item under game-view point (x, y), or null; with excludeLand set land tiles
// are left out. (Least form: the world actions' pick; land is never picked.)
CDrawItem* PickDrawItem(int x, int y, int excludeLand);

// The hue a mobile of its notoriety is drawn and named in (0 for none).
uint16_t GetNotorietyHue(const CMobile* mobile);
