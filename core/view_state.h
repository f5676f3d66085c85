#pragma once
// The program's one view state: the main window's client size, the game view's offset in it, the
// logical screen (640 x 480 or 800 x 600), and whether the player is in the world and the display
// is full screen. The main window, the display-mode switch and the graphic manager write it; every
// layer that draws, clips or picks reads it from here and keeps no copy of its own.
#include <cstdint>

#include "platform/window.h"

struct ClientSize {
  int width = 0;
  int height = 0;
  bool operator==(const ClientSize&) const = default;
};

struct ViewState {
  ClientSize client{640, 480};
  platform::WindowPoint gameViewOffset;
  ClientSize logicalScreen{640, 480};
  bool inGame = false;
  bool fullScreen = false;
  // Set when the window mode is applied after login, cleared by the main menu: until then full
  // screen is 640 x 480 whatever "FullScreenRes" asks.
  bool loginComplete = false;
  // 0 while no death fade runs; the death-status handler sets it to 1.
  int32_t deathFade = 0;

  static ViewState& Instance();
  static void ResetForTests();
};

inline ClientSize MainClientSize() { return ViewState::Instance().client; }
inline platform::WindowPoint& GameViewOffset() { return ViewState::Instance().gameViewOffset; }
inline ClientSize LogicalScreenSize() { return ViewState::Instance().logicalScreen; }
// Set when the player enters the world, cleared at quit and logout.
inline bool& InGame() { return ViewState::Instance().inGame; }
inline bool IsFullScreen() { return ViewState::Instance().fullScreen; }
inline bool& LoginComplete() { return ViewState::Instance().loginComplete; }
inline int32_t& DeathFadeCounter() { return ViewState::Instance().deathFade; }
// The logical screen's size and half size.
inline int32_t GetScreenWidth() { return LogicalScreenSize().width; }
inline int32_t GetScreenHeight() { return LogicalScreenSize().height; }
inline int32_t GetScreenHalfWidth() { return GetScreenWidth() / 2; }
inline int32_t GetScreenHalfHeight() { return GetScreenHeight() / 2; }
