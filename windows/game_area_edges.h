#pragma once
// The game-area edges: four frame gumps around the world area while the game window may be
// resized (art 2700 the horizontal piece, 2701 the vertical one). Dragging one with the left button
// moves the world area inside the client area, never past its border.
#include <cstdint>

#include "gump/gump.h"

class GameAreaEdgeGump : public CGump {
 public:
  enum Side { kTop = 0, kBottom = 1, kLeft = 2, kRight = 3 };
  static constexpr int kHorizontalArt = 2700, kVerticalArt = 2701;

  explicit GameAreaEdgeGump(int side);
  ~GameAreaEdgeGump() override;

  // Places and fills the edge for the current game-area size.
  void Layout();
  bool AddDrawStamp(DrawStamp& stamp) override;
  static void RelayoutAll();

  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonDown(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  int IsGameViewRelative() const override { return 1; }
  int IsGameAreaEdgeGump() const override { return 1; }
  int IsTransparent() const override { return 0; }
  int IsDisposable() const override { return 0; }

  int32_t side = kTop;
  int32_t moving = 0;
  int32_t grabX = 0, grabY = 0;
};

// Makes the four edges (top, bottom, left, right) when they do not exist yet.
void CreateGameAreaEdges();
void ShowGameAreaEdges(bool shown);
// The edge of a side, or null.
GameAreaEdgeGump* GameAreaEdge(int side);
