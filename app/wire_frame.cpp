// The frame's hooks: the death fade's bark and choice, the typed line, the first windows.
#include "app/frame.h"
#include "app/wire_parts.h"
#include "screens/login_screens.h"
#include "windows/map_gump.h"

void WireFrame() {
  FrameHooks& f = TheFrameHooks();
  f.showDeathBark = &ShowDeathBark;
  f.sendDeathChoice = &SendDeathChoice;
  f.redrawSpeechInput = &RedrawSpeechInput;
  // The first windows: the game view, hidden until the world is entered, and the main menu.
  f.createMainGumps = [] {
    CreateGameView();
    CreateLoginScreens();
  };
}
