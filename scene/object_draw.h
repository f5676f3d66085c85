#pragma once
// Drawing statics, multi components, placement ghosts and server items from their art: the span
// is chosen from the item's hue, its tile flags, the highlight under the mouse and the censoring
// options. (CObj::CalcScreenRect and CObj::Draw are defined with these helpers.)
#include <cstdint>

#include "core/screen_rect.h"
#include "render/spans.h"

class CObj;
struct ArtImage;

// Span flags of an object draw: its tile flags & 0x60008 (foliage, partial hue, translucent), 2 for a
// hue or a highlight, or 16 alone for censored blood.
constexpr uint32_t kSpanFlagHue = 0x2;
constexpr uint32_t kSpanFlagTranslucent = 0x8;
constexpr uint32_t kSpanFlagBlood = 0x10;
constexpr uint32_t kSpanFlagTileMask = 0x60008;
// The span of a flags value.
SpanFunc ObjectSpanFor(uint32_t spanFlags);
// The flags of an object draw: `hue` is the hue number after grey (0 for none), `bloodCensored`
// whether "CensorBlood" applies to the art.
uint32_t ObjectSpanFlags(uint32_t tileFlags, uint16_t hue, bool highlighted, bool grey, bool bloodCensored);

// Hue number of highlighted objects.
constexpr int32_t kHighlightHue = 53;
// Hue of hidden objects and of everything a ghost sees.
constexpr uint16_t kGreyHue = 995;
// Item art 8487 (0x6127 in the art file): what censored flesh shows.
constexpr int32_t kCensoredFleshArt = 0x6127;
// Tile flag of art that is never drawn.
constexpr uint32_t kNeverDrawnTileFlag = 0x10000;

// The art an object shows, as drawn and picked ("CensorFlesh" replaces flesh art); null: none.
const ArtImage* ObjectArtImage(const CObj& object);
// True for graphics never drawn nor picked (1 and 8600..8610).
bool IsUndrawnGraphic(int graphic);

// Draws the object with tile flag 0x8 (translucent) set on the tile data entry of its drawn art for
// the duration of its Draw: see-through foliage in front of the player and placement ghosts.
void DrawObjectTranslucent(CObj& object, const ScreenRect& clip);
// The world pass's answer for culled foliage.
class CDrawItem;
void DrawSeeThroughFoliage(CDrawItem& item, const ScreenRect& clip);
