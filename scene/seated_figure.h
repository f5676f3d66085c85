#pragma once
// Human figures standing on a chair are drawn seated: the body and worn items of one frame of a
// fixed animation are composed into a 64 x 128 image (frame anchor at column 32, row 80), the image
// is bent into a seated pose through one of four pixel-remap tables chosen by the facing, drawn over
// the chair, and the back of the chair is drawn again in front of figures facing 0 and 6.
//
// One image serves every seated figure: each box, draw and hit test composes it afresh from the
// mobile, right after IsSeatedOnChair has found the chair.
#include <cstdint>

#include "core/screen_rect.h"

class CMobile;
class CDrawItem;

struct ChairRow {
  uint16_t graphic = 0;
  uint8_t facingMask = 0;  // 0x1 facing 0, 0x2 facing 2, 0x4 facing 4, 0x8 facing 6; 0x10: standing only
  int8_t offset24 = 0;     // pixels added to the image's top for facings 2 and 4
  int8_t offset06 = 0;     // the same for facings 0 and 6
  uint8_t backWidth = 0;   // facings 0 and 6: how far past the chair's centre line its back is redrawn
};
// The chair table's row of an art id, or null.
const ChairRow* FindChairRow(int graphic);

constexpr int kSeatImageWidth = 64;
constexpr int kSeatImageHeight = 128;
// Remap table `table` (0..3, facing / 2): the image index whose pixel shows at (row, column).
int32_t SeatRemapIndex(int table, int row, int column);

// 1 when the mobile sits (and the chair found is remembered for the calls that follow).
bool IsSeatedOnChair(const CMobile& mobile);
// The facing used with the remembered chair.
int NearestChairFacing(int facing);

void CalcSeatedScreenRect(CMobile& mobile);
void DrawSeated(CMobile& mobile, const ScreenRect& clip);
// The seated figure's pixel under a world point, 0 outside it or on a transparent pixel.
uint16_t SeatedPixelUnder(CMobile& mobile, int32_t x, int32_t y);

// Tests: no chair remembered, the image clear.
namespace seated_figure {
void ResetForTests();
}  // namespace seated_figure
