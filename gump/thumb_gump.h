#pragma once
// The small controls that turn drags and clicks into values for their owner: the scroll thumb,
// the check box, the 96-pixel slider with its knob, and the options window's scroll bar.
#include <cstdint>
#include <string>

#include "gump/button_gump.h"
#include "gump/gump.h"

class CThumbGump : public CGump {
 public:
  // A vertical thumb moves from its y to trackEnd - its height; a horizontal one along x.
  CThumbGump(int x, int y, bool vertical, int trackEnd, CGump* owner, int art);
  void SetPosition(int value, int range);
  // Places the thumb for a wrapped text list (the journal): `before` pixels of text lie above the
  // first visible line, the owner's pixel offset included, out of `all`.
  void FitToText(int before, int all);

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override { return x >= 0 && y >= 0 && x < width && y < height; }
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonDown(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseMove(int x, int y) override;
  void HandleMouseMoveAway() override { hovered = 0; }
  int IsThumbGump() const override { return 1; }
  bool AddDrawStamp(DrawStamp& stamp) override;

  int32_t vertical = 1;
  int32_t hovered = 0;
  int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
  uint16_t hoverArt = 0;
  int32_t dragging = 0;

 private:
  void Report();
  // The art Draw shows: the hover art while hovered, when there is one.
  int ShownArt() const { return hovered && hoverArt ? hoverArt : artId; }
};

class CToggleControlGump : public CGump {
 public:
  CToggleControlGump(int x, int y, CGump* owner, int offArt, int onArt, int font, int hue, const char* label,
                     int initialState, int disabledOffArt, int disabledOnArt);
  void Redraw();

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseMove(int x, int y) override;
  void HandleMouseMoveAway() override;
  int IsToggleControlGump() const override { return 1; }

  int32_t onArt = 0, disabledOffArt = 0, disabledOnArt = 0, hoverArt = 0, hoverOnArt = 0;
  uint8_t state = 0;
  int32_t pressed = 0, hovered = 0, disabled = 0;
};

class CSliderGump;

class CSliderThumbGump : public CGump {
 public:
  CSliderThumbGump(CSliderGump* slider, int art);
  int HitTest(int x, int y) override { return x >= 0 && y >= 0 && x < width && y < height; }
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  int IsDisposable() const override { return 0; }

  CSliderGump* slider = nullptr;
  uint8_t dragging = 0;
  int32_t pressX = 0;
};

class CSliderGump : public CGump, private SliderListener {
 public:
  CSliderGump();
  void RedrawTrack();
  // The knob moved to x: value = minimum + x * (maximum - minimum) / 96, kept inside the range.
  void OnThumbMoved(int x);
  SliderListener* KnobListener() { return this; }
  int IsDisposable() const override { return 0; }

  CSliderThumbGump* knob = nullptr;
  int32_t listenerArgument = 0;
  SliderListener* listener = nullptr;
  int32_t minimum = 0, maximum = 100, value = 0;

 private:
  void OnChange(int32_t x) override { OnThumbMoved(x); }
};

// The owner of an option scroll bar: step (0 up, 1 down) and thumb position.
class OptScrollOwner {
 public:
  virtual ~OptScrollOwner() = default;
  virtual void OnScrollStep(int direction, CGump* bar) = 0;
  virtual void OnScrollPos(int position, int range, CGump* bar) = 0;
};

class OptScrollBar : public CGump {
 public:
  // owner is the window (linked to it) and receives the steps and positions.
  OptScrollBar(CGump* owner, OptScrollOwner* listener);
  void SetRect(int x, int y, int height);
  void SetThumbPos(int value, int range);

  void HandleButtonPress(int buttonId) override;
  void HandleScroll(int position, int range, CGump* thumb) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleMouseTick() override;

  CButtonGump* up = nullptr;
  CButtonGump* down = nullptr;
  CThumbGump* thumb = nullptr;
  CButtonGump* pressTarget = nullptr;
  OptScrollOwner* listener = nullptr;
  uint8_t pressed = 0;
};
