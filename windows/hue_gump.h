#pragma once
// The hue pickers. CHueControlGump is a grid of colour cells inside another window (the creation
// page's skin, hair, facial hair, shirt and trousers colours): it follows the mouse with a live
// value told to its owner, and hides itself when a cell is pressed. CHueGump is a small top-level
// window with a 20 x 10 swatch grid, a shade slider with two arrows and an OK button, opened by the
// server's dye request (the choice goes back with the item's serial when the window closes, however
// it closes) or by a colour row of the options window (its result callback gets the hue, or -1 when
// the window was cancelled with the right button).
//
// A cell of CHueControlGump holds a hue table entry (0-based) and shows its colour 16; its value is
// that entry. A swatch of CHueGump showing entry e stands for hue number e + 1.
#include <cstdint>
#include <functional>
#include <string>

#include "gump/gump.h"

class CButtonGump;
class CThumbGump;

class CHueControlGump : public CGump {
 public:
  static constexpr int kMaxRows = 100, kMaxColumns = 100;

  // kind 0 skin (8 x 8), 1 and 2 hair (8 x 6), 3 to 5 clothes (50 x 20); any other kind counts as 0.
  // With randomStart the chosen cell is a random one, else row 0, column 0.
  CHueControlGump(int x, int y, int width, int height, int kind, CGump* owner, int frameArt, bool randomStart);

  void RedrawSwatches();
  uint16_t Value() const { return value; }
  // The entry of a cell (0 outside the grid).
  int CellEntry(int row, int column) const;

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseMove(int x, int y) override;
  int IsTransparent() const override { return 1; }
  int IsDisposable() const override { return 1; }
  int IsHueGump() const override { return 1; }

  int32_t leftOffset = 0, topOffset = 0;
  int32_t gridWidth = 0, gridHeight = 0;
  int32_t chosenRow = 0, chosenColumn = 0;
  uint16_t value = 0;
  int32_t rows = 8, columns = 8;
  int32_t cellWidth = 1, cellHeight = 1;
  int32_t first = 0, last = 0;
  int32_t kind = 0;
  CGump* owner = nullptr;
  int32_t frameArt = 0;

 private:
  void ChooseAt(int x, int y);
  int32_t cells_[kMaxRows][kMaxColumns] = {};
};

class CHueGump : public CGump {
 public:
  // The hue chosen, or -1 when the picker was cancelled.
  using Result = std::function<void(int hue)>;

  static constexpr int kSwatchLeft = 34, kSwatchTop = 34, kSwatchRight = 193, kSwatchBottom = 113;
  static constexpr int kBackgroundArt = 2310;

  // The options window's picker: a preview art (shown in the hue when there is no owner object) or
  // the owner object's name in the hue.
  CHueGump(int x, int y, int previewArt, CObj* ownerObject, const char* name, int initialHue, Result result);
  // The dye picker of the server's request: centred, hue 3, the item's art shown in the hue.
  CHueGump(uint32_t serial, uint16_t replyWord, uint16_t itemGraphic);
  ~CHueGump() override;

  void RedrawSwatches();
  // The hue of a point of the swatch area (its bounds included) at the current shade, or -1.
  int HueAt(int x, int y) const;
  void ShadeStep(int direction);

  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleScroll(int position, int range, CGump* thumb) override;
  int HitTest(int x, int y) override;
  int IsTransparent() const override { return 1; }
  int IsDisposable() const override { return 1; }
  int IsHueGump() const override { return 1; }

  CThumbGump* thumb = nullptr;
  CButtonGump* leftArrow = nullptr;
  CButtonGump* rightArrow = nullptr;
  int32_t pressed = 0;
  int32_t artPreview = 0;
  int32_t previewArt = 0;
  CObj* ownerObject = nullptr;
  int32_t itemPreview = 0;
  int32_t sendReply = 0;
  uint32_t serial = 0;
  uint16_t replyWord = 0;
  uint16_t itemGraphic = 0;
  std::string name;
  uint16_t hue = 3;
  uint16_t shade = 1;

 private:
  void Build();
  void DrawPreview(FrameBitmap* bitmap);
  Result result_;
};

// The arrow callbacks (they receive the picker).
void OnHueShadeLeft(CGump* picker);
void OnHueShadeRight(CGump* picker);

// The dye request (0x95): an open picker of that serial is only kept on the screen; otherwise a
// dye picker opens at the top level.
void OpenDyePicker(uint32_t serial, uint16_t replyWord, uint16_t itemGraphic);

namespace hue_gump {
// The flags all pickers share (grid dragging, cancelled).
void ResetForTests();
}  // namespace hue_gump
