#pragma once
// The frame drawn in every world step, and the first windows of the program.
#include <cstdint>
#include <functional>

// Draws one frame while the main server connection exists: the death fade while it runs, otherwise
// the world in the dirty rectangles; then every gump (which also presents the back buffer) and the
// typed-speech line.
void RenderFrame();
void CreateMainGumps();

// What the frame asks of the windows and the network while the death fade runs, and the typed
// line redrawn after the gumps.
struct FrameHooks {
  std::function<void()> showDeathBark;     // the "You are dead." bark, centred on the screen
  std::function<void()> sendDeathChoice;   // replaces sending packet 0x2C with the value 2
  std::function<void()> redrawSpeechInput;
  std::function<void()> createMainGumps;   // the game view and the first login screen
};
void SetFrameHooks(FrameHooks hooks);
