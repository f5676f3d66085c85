#pragma once
// The frame drawn in every world step, and the first windows of the program.
#include <cstdint>

#include "core/hook.h"

// Draws one frame while the main server connection exists: the death fade while it runs, otherwise
// the world in the dirty rectangles; then every gump (which also presents the back buffer) and the
// typed-speech line.
void RenderFrame();
// The first windows (through the createMainGumps hook), presented at once.
void CreateMainGumps();

// What the frame asks of the windows and the network while the death fade runs, the typed line
// redrawn after the gumps, and the first windows. The program's wiring installs every entry.
struct FrameHooks : HookTable {
  FrameHooks() : HookTable("Frame") {}
  Hook<void()> showDeathBark{this, "showDeathBark"};       // the "You are dead." bark, centred on the screen
  Hook<void()> sendDeathChoice{this, "sendDeathChoice"};   // the death choice packet 0x2C with the value 2
  Hook<void()> redrawSpeechInput{this, "redrawSpeechInput"};
  Hook<void()> createMainGumps{this, "createMainGumps"};   // the game view and the first login screen
};
FrameHooks& TheFrameHooks();

// The program's answers: an ownerless bark "You are dead." (hue 0, font 3) centred on the logical
// screen; packet 0x2C with the value 2 while the main connection exists; the typed-speech line
// redrawn while the frame counter ("FrameCounter") is shown.
void ShowDeathBark();
void SendDeathChoice();
void RedrawSpeechInput();
