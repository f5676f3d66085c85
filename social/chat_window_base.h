#pragma once
// What the chat window, the GM chat window and the messenger windows share: they draw only their
// children (or, minimised, their minimised picture, frame 1), are hit where a child is (or where the
// picture has a pixel), are moved by a press and a drag anywhere on them (clamped to the screen),
// and while minimised come back with a double click within the system double-click time (a press
// held longer only ends the drag).
#include <cstdint>

#include "gump/chat_family.h"

class ChatWindowBase : public ChatFamilyGump {
 public:
  // A window of the size with its two frames (frame 1: the minimised picture of `minimisedArt`).
  ChatWindowBase(int x, int y, int width, int height, int minimisedArt);

  // Draws a gump art into the minimised picture (its bitmap takes the art's size).
  void SetMinimisedPicture(int art);

  CGump* GetGumpAt(int x, int y, CGump* excluded) override;
  void PreDraw(const ScreenRect& dirty) override;
  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleMouseTick() override;
  void HandleMouseDrag(int x, int y) override;
  void HandleRButtonDown(int, int) override {}
  void HandleRButtonUp(int, int) override {}
  int IsDisposable() const override { return 1; }
  int IsTransparent() const override { return 0; }

 protected:
  // The common part of a release: ends the drag and the click timing. True when the release is
  // the window's own (not minimised, not the end of a held press); a double click on the minimised
  // picture restores the window first (Restored then runs).
  bool CommonRelease();
  virtual void Restored() {}
  // Moves may only be made while the window has a way to move (the messenger windows without a
  // grip stay where they are).
  virtual bool Movable() const { return true; }

  int dragging = 0;
  int clickState = 0;  // 0 idle, 1 first press seen, 2 second press seen
  uint32_t firstPress = 0;
  bool heldTooLong = false;
  int pictureArt = 0;
};
