// The frame's hooks: the death fade's bark and choice, the typed line, the first windows.
#include "app/frame.h"
#include "app/wire_parts.h"
#include "screens/login_screens.h"

void WireFrame() {
  FrameHooks& f = TheFrameHooks();
  f.showDeathBark = &ShowDeathBark;
  f.sendDeathChoice = &SendDeathChoice;
  f.redrawSpeechInput = &RedrawSpeechInput;
  // The first login screen; the game view joins it when it exists.
  f.createMainGumps = &OpenMainMenu;
}
