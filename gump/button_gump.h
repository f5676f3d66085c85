#pragma once
// Push buttons: CButtonGump (push, toggle and auto-repeat modes, drawn from gump art or covering
// an invisible rectangle) and CSimpleButtonGump (a three-state picture reporting to a listener).
// Both are children of the window that owns them; the owner links them with AddGump.
#include <cstdint>

#include "gump/gump.h"
#include "gump/life_token.h"

// A release callback: receives the owner gump (the button's parent) alone; may be null.
using ButtonCallback = void (*)(CGump* owner);

// The two-operation interface through which simple buttons and sliders report to their window.
class SliderListener {
 public:
  virtual ~SliderListener() = default;
  virtual void OnChange(int32_t argument) {}
};

class CButtonGump : public CGump {
 public:
  enum Mode { kPush = 0, kToggle = 1, kAutoRepeat = 2 };
  struct Rect {
    int left, top, right, bottom;
  };

  // The art constructor: size of the up art (or the down art when the up art is 0).
  CButtonGump(int x, int y, CGump* owner, int mode, int initialFrame, ButtonCallback callback, int upArt, int downArt);
  // The rectangle constructor: no art; width rounded up to an even number.
  CButtonGump(Rect rect, CGump* owner, int mode, int initialFrame, ButtonCallback callback);

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonDown(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseMove(int x, int y) override;
  void HandleMouseMoveAway() override;
  void HandleMouseDrag(int x, int y) override {}
  void HandleMouseTick() override;
  void Update() override;
  int IsButtonGump() const override { return 1; }
  bool AddDrawStamp(DrawStamp& stamp) override;

  int32_t mode = kPush;
  int32_t repeatCountdown = 0;
  int32_t buttonId = 0;
  int32_t downArt = 0;
  int32_t hoverArt = 0;
  int32_t flashPeriod = 10;
  int32_t flashLength = 1;
  int32_t flashArt = 0;
  int32_t reportFlag = 0;
  int32_t disabled = 0;
  int32_t hovered = 0;
  int32_t pixelHitTest = 1;
  ButtonCallback callback = nullptr;
  int32_t pressed = 0;
  int32_t flashOn = 0;
  int32_t flashCounter = 0;

 private:
  void Fire();
  // The art Draw shows now (0 for nothing) and whether it is greyed as disabled.
  int ShownArt(bool& greyed) const;
  LifeToken life_;
};

class CSimpleButtonGump : public CGump {
 public:
  CSimpleButtonGump(int normalArt, int hoverArt, int pressedArt, SliderListener* listener, int32_t argument);
  CSimpleButtonGump();

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonDown(int x, int y) override {}
  void HandleRButtonUp(int x, int y) override {}
  void HandleMouseMove(int x, int y) override { hovered = 1; }
  void HandleMouseMoveAway() override { hovered = 0; }
  int IsDisposable() const override { return 0; }
  // Subclasses that change the arts call it: the size follows the normal art.
  void Redraw();

  SliderListener* listener = nullptr;
  int32_t listenerArgument = 0;
  uint8_t pressed = 0;
  uint8_t hovered = 0;
  int32_t pressedArt = 0;
  int32_t hoverArt = 0;
  int32_t normalArt = 0;
};
