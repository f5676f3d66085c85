#pragma once
// CMainMenuGump: the first screen and the backdrop of the whole login road, a 640 x 480 top-level
// gump carrying the account login as its child and the column of frame buttons. Building one
// resets the display for the login screens (640 x 480, windowed size, the game view at 0, 0).
#include "gump/gump.h"

class CMainMenuGump : public CGump {
 public:
  static constexpr int kArt = 5500;
  static constexpr int kTileArt = 3604;
  static constexpr int kTitleArt = 5536;

  CMainMenuGump();
  ~CMainMenuGump() override;

  int HitTest(int px, int py) override;
  void HandleLButtonDown(int px, int py) override;
  void HandleLButtonUp(int px, int py) override;
  void HandleRButtonUp(int px, int py) override;
  void HandleMouseMove(int px, int py) override;
  void Update() override;
  int IsGameViewRelative() const override { return 1; }
};

// Calls Update on every child of a screen, front to back.
void UpdateChildren(CGump* screen);
