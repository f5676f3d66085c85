// The frame's hooks: the death fade's bark and choice, the typed line, the first windows.
#include "app/frame.h"
#include "app/wire_parts.h"

void WireFrame() {
  FrameHooks& f = TheFrameHooks();
  f.showDeathBark = &ShowDeathBark;
  f.sendDeathChoice = &SendDeathChoice;
  f.redrawSpeechInput = &RedrawSpeechInput;
  // createMainGumps stays empty until the game view and the first login screen exist.
}
