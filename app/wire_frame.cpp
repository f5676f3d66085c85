// The frame's hooks: the death fade's bark and choice, the typed line, the first windows.
#include "app/frame.h"
#include "app/wire_parts.h"
#include "screens/login_screens.h"

void WireFrame() {
  FrameHooks& f = TheFrameHooks();
  f.showDeathBark = &ShowDeathBark;
  f.sendDeathChoice = &SendDeathChoice;
  f.redrawSpeechInput = &RedrawSpeechInput;
  // The first windows: the main menu (the game view joins them once it is part of the program).
  f.createMainGumps = &CreateLoginScreens;
}
