#pragma once
// CPointerGump: the quest arrow. It stands on the screen point of a map location, kept inside the
// world area, turns to show the direction from the player toward it, and flashes in hue 34 for one
// of every eleven gump ticks. A click tells the server which button was used. There is one arrow:
// the first quest-arrow packet makes it, later ones move, show or hide it.
#include <cstdint>

#include "gump/gump.h"

class CPointerGump : public CGump {
 public:
  static constexpr int kBaseArt = 4500;
  static constexpr int kBlinkHue = 34;

  CPointerGump(int targetX, int targetY);
  ~CPointerGump() override;

  // Follows the target and turns (every gump tick, shown or not).
  void Update() override;
  void Draw(const ScreenRect& dirty) override;
  bool AddDrawStamp(DrawStamp& stamp) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int, int) override {}
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonDown(int, int) override {}
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int, int) override {}
  int IsDisposable() const override { return 0; }
  int IsPointerGump() const override { return 1; }

  int32_t targetX = 0, targetY = 0;
  int32_t blinkCounter = 0;
  int32_t shownArt = kBaseArt;
};

// The art of a direction 0..255 (0 toward decreasing y, 64 toward increasing x): 4500 + sector + 1
// for sectors 0 to 6, 4500 for sector 7.
int PointerArtForDirection(int direction);
// The direction from (x1, y1) toward (x2, y2) in 256 steps: 0 toward decreasing y, 64 toward
// increasing x, 128 toward increasing y, 192 toward decreasing x; always 0..255.
int FaceTowardPoint(int x1, int y1, int x2, int y2);
// The one arrow: made at the first call (shown or hidden), then re-targeted and shown, or hidden.
CPointerGump* SetPointerGump(int x, int y, int show);
CPointerGump* ThePointerGump();
// The click reply 0xBF sub-command 7 (button 0 left, 1 right), only with a game connection.
void SendQuestArrowClick(int button);
