// The frame's hooks: the death fade's bark and choice, the typed line, the first windows.
#include "app/frame.h"
#include "app/wire_not_built.h"
#include "app/wire_parts.h"
#include "screens/login_screens.h"

void WireFrame() {
  FrameHooks& f = TheFrameHooks();
  f.showDeathBark = &ShowDeathBark;
  f.sendDeathChoice = &SendDeathChoice;
  f.redrawSpeechInput = &RedrawSpeechInput;
  // The first login screen; the game view is not there yet and says so once.
  NotBuiltNote gameView(f.createMainGumps, "the game view", "only the main menu was made");
  f.createMainGumps = [gameView] {
    gameView();
    OpenMainMenu();
  };
}
