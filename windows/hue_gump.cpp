/*
 * Offers two hue choosers built on CGump. CHueControlGump is a grid of fixed table entries that
 * notifies its owner of a choice and hides itself on a press. CHueGump shows 200 swatches at one
 * of five shades; the swatches, arrows and thumb change its hue and then repaint the whole frame.
 * Its answer leaves in the destructor, as a dye packet or through the result callback, so deleting
 * the picker is what delivers it. One static pair of flags carries drag and cancel state between
 * handlers and destructor.
 */
#include "windows/hue_gump.h"

#include <algorithm>

#include "gump/background_painters.h"
#include "gump/button_callbacks.h"
#include "gump/button_gump.h"
#include "gump/control_bitmap.h"
#include "gump/gump_manager.h"
#include "gump/gump_screen.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "gump/thumb_gump.h"
#include "net/window_packets.h"
#include "render/pixel_format.h"
#include "windows/item_actions.h"
#include "windows/screen_colour.h"
#include "world/obj.h"
#include "world/tile_data.h"

namespace {

constexpr int kArrowCursor = 17;
constexpr int kCellColour = 16;
constexpr uint16_t kMarker = 0x7FFF;
constexpr int kSwatchColumns = 20, kSwatchRows = 10, kSwatch = 8;
constexpr int kShades = 5;
// The 20 x 10 swatches at five shades each cover hues 2 to 1001: the last swatch at shade 4 gives
// 900 + 95 + 4 + 2 = 1001.
constexpr int kLowestHue = 2;
constexpr uint32_t kPartialHueFlag = 0x40000;

// Shared by all pickers: gridDragging records whether the current press began on a swatch, and
// cancelled tells the destructor that the choice was abandoned.
struct SharedFlags {
  bool gridDragging = false;
  bool cancelled = false;
};
SharedFlags& Flags() {
  static SharedFlags f;
  return f;
}

void FillCell(FrameBitmap* b, int x, int y, int w, int h, uint16_t colour) {
  const int left = std::max(0, x), top = std::max(0, y);
  const int right = std::min<int>(b->width, x + w), bottom = std::min<int>(b->height, y + h);
  // A cell wholly outside the bitmap sideways would give std::fill a reversed range; one outside
  // vertically simply runs no rows.
  if (left >= right) return;
  for (int row = top; row < bottom; ++row)
    std::fill(b->pixels + static_cast<std::size_t>(row) * b->width + left,
              b->pixels + static_cast<std::size_t>(row) * b->width + right, colour);
}

void PutPixel(FrameBitmap* b, int x, int y, uint16_t colour) {
  if (x >= 0 && y >= 0 && x < b->width && y < b->height) b->pixels[static_cast<std::size_t>(y) * b->width + x] = colour;
}

// Colour 16 of a hue table entry (0-based), in the screen's layout.
uint16_t EntryColour(int entry) { return ScreenColour(gumpsvc::HueColour(entry + 1, kCellColour)); }

}  // namespace

// ---- CHueControlGump

CHueControlGump::CHueControlGump(int x_, int y_, int w, int h, int kind_, CGump* owner_, int frameArt_,
                                 bool randomStart)
    : CGump(x_, y_, nullptr, nullptr, 1, std::max(w, 1), std::max(h, 1)), owner(owner_), frameArt(frameArt_) {
  debugName = "hue control";
  artId = CHueGump::kBackgroundArt;
  // An unknown kind falls back to the 8 x 8 grid of kind 0.
  kind = kind_ >= 0 && kind_ <= 5 ? kind_ : 0;
  if (kind == 0) {
    rows = 8, columns = 8, first = 1001, last = 1057;
  } else if (kind <= 2) {
    rows = 8, columns = 6, first = 1101, last = 1148;
  } else {
    rows = 50, columns = 20, first = 101, last = 1001;
  }
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      int entry;
      if (kind == 0) {
        // The first seven columns run from 1001 to 1056; the cap makes every cell of the last
        // column 1057.
        entry = std::min(1001 + i + 8 * j, 1057);
      } else if (kind <= 2) {
        entry = 1101 + i + 8 * j;
      } else {
        // Rows come in groups of four: g + 200, g + 400, g + 800 and g + 101 for group g = 1, 2, ...
        static constexpr int kRowStart[4] = {200, 400, 800, 101};
        // Row 5, column 2 is in group 5 / 4 + 1 = 2 and takes the 400 start, giving 2 + 400 + 10 =
        // 412.
        entry = std::min(i / 4 + 1 + kRowStart[i % 4] + 5 * j, 1001);
      }
      cells_[i][j] = entry;
    }
  }
  // A control smaller than its grid still gets cells of one pixel.
  cellWidth = std::max(1, width / columns);
  cellHeight = std::max(1, height / rows);
  // Pixels left over by the whole-number cell size are split to centre the grid: width 100 with 8
  // columns gives cells of 12, 4 pixels over and an offset of 2.
  leftOffset = std::max(0, width - cellWidth * columns) / 2;
  topOffset = std::max(0, height - cellHeight * rows) / 2;
  gridWidth = columns * cellWidth;
  gridHeight = rows * cellHeight;
  if (randomStart) {
    chosenRow = gumpsvc::Get().randomInt(rows);
    chosenColumn = gumpsvc::Get().randomInt(columns);
    chosenRow = std::clamp(chosenRow, 0, rows - 1);
    chosenColumn = std::clamp(chosenColumn, 0, columns - 1);
  }
  value = static_cast<uint16_t>(cells_[chosenRow][chosenColumn]);
  // The frame has to exist first, because RedrawSwatches returns without painting when there is
  // none.
  SetFrameBitmap(0, width, height);
  RedrawSwatches();
}

int CHueControlGump::CellEntry(int row, int column) const {
  if (row < 0 || column < 0 || row >= rows || column >= columns) return 0;
  return cells_[row][column];
}

void CHueControlGump::RedrawSwatches() {
  FrameBitmap* b = FrameAt(0);
  if (!b) return;
  TileArtOverBitmap(frameArt, b);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j)
      FillCell(b, leftOffset + j * cellWidth, topOffset + i * cellHeight, cellWidth, cellHeight,
               EntryColour(cells_[i][j]));
  // The chosen cell is marked by a single pixel near its centre; PutPixel drops it if a tiny cell
  // pushes it off the bitmap.
  PutPixel(b, leftOffset + chosenColumn * cellWidth + cellWidth / 2 - 1,
           topOffset + chosenRow * cellHeight + cellHeight / 2, ScreenColour(kMarker));
}

// Picks the nearest edge cell for a point outside the grid, so a choice is always valid. Both
// divisors are at least 1 from the constructor.
void CHueControlGump::ChooseAt(int px, int py) {
  chosenRow = std::clamp((py - topOffset) / cellHeight, 0, rows - 1);
  chosenColumn = std::clamp((px - leftOffset) / cellWidth, 0, columns - 1);
  if (py < topOffset) chosenRow = 0;
  if (px < leftOffset) chosenColumn = 0;
  value = static_cast<uint16_t>(cells_[chosenRow][chosenColumn]);
}

void CHueControlGump::Draw(const ScreenRect& dirty) { CGump::Draw(dirty); }

int CHueControlGump::HitTest(int px, int py) { return visible && px >= 0 && py >= 0 && px < width && py < height; }

void CHueControlGump::HandleLButtonDown(int px, int py) {
  ChooseAt(px, py);
  // ChooseAt has already updated value, so the owner can read the new choice. The owner must not
  // delete this control during the call, since its members are used afterwards.
  if (owner && IsLiveObject(owner)) owner->HandleChildNotify(this);
  visible = 0;
  RedrawSwatches();
}

void CHueControlGump::HandleLButtonUp(int, int) { MouseManager::ReleaseCaptureOf(this); }
void CHueControlGump::HandleRButtonUp(int, int) { MouseManager::ReleaseCaptureOf(this); }

void CHueControlGump::HandleMouseMove(int px, int py) {
  ChooseAt(px, py);
  RedrawSwatches();
  if (owner && IsLiveObject(owner)) owner->HandleChildNotify(this);
}

// ---- CHueGump

CHueGump::CHueGump(int x_, int y_, int previewArt_, CObj* ownerObject_, const char* name_, int initialHue,
                   Result result)
    : CGump(x_, y_, nullptr, nullptr, 1, 1, 1), result_(std::move(result)) {
  previewArt = previewArt_;
  ownerObject = ownerObject_;
  artPreview = ownerObject ? 0 : 1;
  name = name_ ? name_ : "";
  hue = static_cast<uint16_t>(std::clamp(initialHue, kLowestHue, 1001));
  // The shade is the hue's place within its run of five: hue 115 gives 113 % 5 = 3. Build needs
  // both values set, as it paints the swatches and places the thumb.
  shade = static_cast<uint16_t>((hue - kLowestHue) % kShades);
  Build();
}

CHueGump::CHueGump(uint32_t serial_, uint16_t replyWord_, uint16_t itemGraphic_)
    : CGump(0, 0, nullptr, nullptr, 1, 1, 1) {
  serial = serial_;
  replyWord = replyWord_;
  itemGraphic = itemGraphic_;
  // Hue 3 and shade 1 belong together, since (3 - 2) % 5 = 1.
  hue = 3;
  shade = 1;
  itemPreview = 1;
  sendReply = 1;
  Build();
  // Centring has to wait for Build, which takes the width and height from the background art.
  const ClientSize screen = GumpScreenSize();
  x = restoreX = (screen.width - width) / 2;
  y = restoreY = (screen.height - height) / 2;
}

void CHueGump::Build() {
  debugName = "hue gump";
  artId = kBackgroundArt;
  gumpsvc::Get().gumpSize(kBackgroundArt, width, height);
  width = std::max(width, 1);
  height = std::max(height, 1);
  stride = width;
  SetFrameBitmap(0, width, height);
  RedrawSwatches();

  thumb = new CThumbGump(38, 142, false, 186, this, 2117);
  thumb->hoverArt = 2118;
  // Position 0 to 4 stands for the five shades, the same scale ShadeStep uses.
  thumb->SetPosition(shade, 4);
  thumb->AddGump(this);
  leftArrow = new CButtonGump(CButtonGump::Rect{26, 142, 39, 158}, this, CButtonGump::kAutoRepeat, 0, &OnHueShadeLeft);
  leftArrow->AddGump(this);
  rightArrow =
      new CButtonGump(CButtonGump::Rect{184, 142, 197, 158}, this, CButtonGump::kAutoRepeat, 0, &OnHueShadeRight);
  rightArrow->AddGump(this);
  auto* ok = new CButtonGump(208, 138, this, CButtonGump::kPush, 0, &CloseOwnerCallback, 2311, 2312);
  ok->hoverArt = 2313;
  ok->AddGump(this);
}

// Delivers the answer however the picker came to be deleted. In reply mode the current hue is sent
// and the callback is not considered; otherwise the callback gets the hue, or -1 after a cancel.
// The shared cancel flag is then cleared so the next picker does not inherit it.
CHueGump::~CHueGump() {
  if (sendReply) {
    PacketBuffer p;
    BuildDyeChoice(p, serial, replyWord, hue);
    SendWindowPacket(p);
  } else if (result_) {
    result_(Flags().cancelled ? -1 : hue);
  }
  Flags().cancelled = false;
}

// Returns -1 outside the swatches. Otherwise a row is worth 100 hues and a column 5: row 1, column
// 2 at shade 3 gives 100 + 10 + 3 + 2 = 115.
int CHueGump::HueAt(int px, int py) const {
  if (px < kSwatchLeft || px > kSwatchRight || py < kSwatchTop || py > kSwatchBottom) return -1;
  return 100 * ((py - kSwatchTop) / kSwatch) + kShades * ((px - kSwatchLeft) / kSwatch) + shade + kLowestHue;
}

void CHueGump::RedrawSwatches() {
  FrameBitmap* b = FrameAt(0);
  if (!b) return;
  // Everything is repainted from an empty frame, which removes the old marker and preview.
  std::fill(b->pixels, b->pixels + static_cast<std::size_t>(b->width) * b->height, uint16_t{0});
  const ScreenRect all{0, 0, b->width, b->height};
  gumpsvc::Get().drawGump(SpanCopyTransparent, kBackgroundArt, all, 0, 0, FrameBitmapTarget(b));
  // The entry is one less than the hue HueAt returns for the same swatch, because EntryColour adds
  // 1: row 1, column 2 at shade 3 is entry 114, painted with the colour of hue 115.
  for (int r = 0; r < kSwatchRows; ++r)
    for (int c = 0; c < kSwatchColumns; ++c)
      FillCell(b, kSwatchLeft + kSwatch * c, kSwatchTop + kSwatch * r, kSwatch, kSwatch,
               EntryColour(shade + 1 + kShades * (kSwatchColumns * r + c)));
  // This undoes HueAt: hue 115 gives 113 % 100 / 5 = column 2 and 113 / 100 = row 1. The shade
  // drops out in the division.
  const int column = ((hue - kLowestHue) % 100) / kShades, row = (hue - kLowestHue) / 100;
  const int mx = kSwatchLeft + kSwatch * column + 3, my = kSwatchTop + kSwatch * row + 3;
  for (int d = -1; d <= 1; ++d) {
    PutPixel(b, mx + d, my, ScreenColour(kMarker));
    PutPixel(b, mx, my + d, ScreenColour(kMarker));
  }
  DrawPreview(b);
}

// Paints one preview, tried in this order: the gump art, the name of the owner object written in
// the hue, or the item's art.
void CHueGump::DrawPreview(FrameBitmap* b) {
  gumpsvc::Services& s = gumpsvc::Get();
  const DrawTarget target = FrameBitmapTarget(b);
  if (artPreview) {
    const ScreenRect all{0, 0, b->width, b->height};
    if (hue != 0) {
      gumpsvc::SetSpanHue(hue);
      s.drawGump(SpanHue, previewArt, all, kSwatchRight - 40, kSwatchTop - 70, target);
    } else {
      s.drawGump(SpanCopyTransparent, previewArt, all, kSwatchRight - 40, kSwatchTop - 70, target);
    }
    return;
  }
  const ScreenRect box{200, 50, 254, 100};
  if (ownerObject) {
    int32_t w = 0, h = 0;
    s.calcInfoWrap(3, name.c_str(), 54, &w, &h);
    // The measured height centres the wrapped name in the 50-pixel box: a height of 20 starts it
    // at 50 + 15 = 65.
    s.drawStringWrap(200, 50 + (50 - h) / 2, 3, hue, name.c_str(), 54, target, box);
    return;
  }
  if (!itemPreview) return;
  // The item's static art; a graphic beyond the static range shows the first static instead.
  gumpsvc::ArtImage art;
  const int id = itemGraphic <= 0x3FFF ? 0x4000 + itemGraphic : 0x4000;
  if (!s.getArt(id, art) && !s.getArt(0x4000, art)) return;
  if (art.width <= 0 || art.height <= 0) return;
  const bool partial = !Use565() && (ItemTileFlags(itemGraphic & 0x3FFF) & kPartialHueFlag) != 0;
  // Centres the art between the swatches and the right edge of the gump, 10 pixels further left
  // when the screen is not 565.
  const int px = kSwatchRight + (width - kSwatchRight - art.width) / 2 - (Use565() ? 0 : 10);
  const int py = height / 2 - art.height / 2;
  gumpsvc::SetSpanHue(hue);
  const SpanFunc span = partial ? SpanPartialHueTransparent : SpanHueTransparent;
  // The art is clipped to the preview box; subtracting px and py below finds the matching source
  // pixel when its left or top is cut off.
  const int left = std::max(box.left, px), right = std::min<int>(box.right, px + art.width);
  const int top = std::max(box.top, py), bottom = std::min<int>(box.bottom, py + art.height);
  std::vector<uint16_t> row(static_cast<std::size_t>(std::max(0, right - left)));
  for (int yy = top; yy < bottom && left < right; ++yy) {
    uint16_t* dst = b->pixels + static_cast<std::size_t>(yy) * b->width + left;
    const uint16_t* src = art.pixels.data() + static_cast<std::size_t>(yy - py) * art.width + (left - px);
    // The span works on a copy of the frame's row. Only pixels where the art is not 0 are
    // converted and written back, so the background, already in the screen's layout, is not
    // converted again.
    std::copy(dst, dst + (right - left), row.begin());
    span(row.data(), src, right - left);
    for (int i = 0; i < right - left; ++i)
      if (src[i] != 0) dst[i] = ScreenColour(row[i]);
  }
}

int CHueGump::HitTest(int px, int py) { return px >= 0 && py >= 0 && px < width && py < height; }

void CHueGump::HandleLButtonDown(int px, int py) {
  BringToFront(false);
  pressed = 1;
  pressX = px;
  pressY = py;
  // Where the press lands decides what a drag does: on a swatch it goes on choosing hues,
  // elsewhere it moves the window.
  const int chosen = HueAt(px, py);
  if (chosen >= 0) {
    hue = static_cast<uint16_t>(chosen);
    RedrawSwatches();
    Flags().gridDragging = true;
  } else {
    Flags().gridDragging = false;
    MouseManager::SetCursor(kArrowCursor);
  }
}

void CHueGump::HandleMouseDrag(int px, int py) {
  if (!pressed) return;
  if (Flags().gridDragging) {
    const int chosen = HueAt(px, py);
    // Leaving the swatches keeps the last hue, and staying on the same swatch costs no repaint.
    if (chosen >= 0 && chosen != hue) {
      hue = static_cast<uint16_t>(chosen);
      RedrawSwatches();
    }
    return;
  }
  MouseManager::SetCursor(kArrowCursor);
  MoveGump(px - pressX, py - pressY);
}

void CHueGump::HandleLButtonUp(int, int) {
  pressed = 0;
  MouseManager::ReleaseCaptureOf(this);
}

void CHueGump::HandleRButtonUp(int, int) {
  MouseManager::ReleaseCaptureOf(this);
  // A picker that owes a reply cannot be cancelled this way and stays open.
  if (sendReply) return;
  // Set before the delete because the destructor reads it to report -1. No member may be touched
  // after the delete.
  Flags().cancelled = true;
  delete this;
}

// Moves hue and shade by the same amount, so the chosen swatch stays put. At either end the step
// is ignored: hue 115 at shade 3 steps up to 116 at shade 4 and no further.
void CHueGump::ShadeStep(int direction) {
  if (direction < 0 && shade == 0) return;
  if (direction > 0 && shade >= kShades - 1) return;
  hue = static_cast<uint16_t>(hue + direction);
  shade = static_cast<uint16_t>(shade + direction);
  RedrawSwatches();
  if (thumb) thumb->SetPosition(shade, kShades - 1);
}

void CHueGump::HandleScroll(int position, int range, CGump* sender) {
  if (sender != thumb || range <= 0) return;
  // Scales the thumb's position to a shade from 0 to 4, rounding down: 93 of 186 gives 2. The
  // range check above also prevents a division by zero.
  const int fresh = std::clamp(position * (kShades - 1) / range, 0, kShades - 1);
  // Taking off the old shade leaves the swatch's base hue: 115 - 3 + 2 = 114.
  hue = static_cast<uint16_t>(hue - shade + fresh);
  shade = static_cast<uint16_t>(fresh);
  RedrawSwatches();
}

// The cast makes the callback do nothing for a null pointer or a gump of another type.
void OnHueShadeLeft(CGump* picker) {
  if (auto* p = dynamic_cast<CHueGump*>(picker)) p->ShadeStep(-1);
}

void OnHueShadeRight(CGump* picker) {
  if (auto* p = dynamic_cast<CHueGump*>(picker)) p->ShadeStep(1);
}

void OpenDyePicker(uint32_t serial, uint16_t replyWord, uint16_t itemGraphic) {
  for (CGump* g = CGumpManager::Head(); g; g = g->next) {
    auto* open = dynamic_cast<CHueGump*>(g);
    // One reply picker is kept per serial. A repeated request brings the open one within the
    // screen and leaves its reply word, graphic and chosen hue as they were.
    if (open && open->sendReply && open->serial == serial) {
      open->ClampToScreen();
      return;
    }
  }
  auto* picker = new CHueGump(serial, replyWord, itemGraphic);
  picker->AddGump(nullptr);
}

namespace hue_gump {
// The flags are static and would otherwise carry over from one test to the next.
void ResetForTests() { Flags() = SharedFlags{}; }
}  // namespace hue_gump
