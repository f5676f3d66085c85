#include "app/frame.h"

#include "core/view_state.h"
#include "gump/gump_manager.h"
#include "net/action_packets.h"
#include "net/network.h"
#include "render/back_buffer.h"
#include "render/death_fade.h"
#include "render/dirty_rects.h"
#include "render/graphic_manager.h"
#include "render/world_redraw.h"

namespace {
FrameHooks& Hooks() {
  static FrameHooks h;
  return h;
}

constexpr int32_t kDeathBarkStep = 16;
constexpr int32_t kDeathFadeSteps = 32;

// The death choice: packet 0x2C with the value 2, sent while the main connection exists.
void SendDeathChoice() {
  PacketBuffer p;
  BuildDeathChoice(p, 2);
  if (NetMainConnection()) SendPacket(p);
}
}  // namespace

void SetFrameHooks(FrameHooks hooks) { Hooks() = std::move(hooks); }

void RenderFrame() {
  if (!NetMainConnection()) return;
  int32_t& fade = DeathFadeCounter();
  if (fade != 0) {
    DarkenScreen();
    ++fade;
    if (fade == kDeathBarkStep && Hooks().showDeathBark) Hooks().showDeathBark();
    if (fade >= kDeathFadeSteps) {
      fade = 0;
      InvalidateScreen();
      if (Hooks().sendDeathChoice)
        Hooks().sendDeathChoice();
      else
        SendDeathChoice();
    }
  } else {
    RedrawWorld();
  }
  const BackBuffer& bb = TheBackBuffer();
  CGumpManager::DrawAllGumps(ScreenRect{0, 0, bb.width, bb.height}, 1);
  if (Hooks().redrawSpeechInput) Hooks().redrawSpeechInput();
}

void CreateMainGumps() {
  // The window exists by now; its first size message may not have come (SDL sends none for the
  // size a window is created with), so the back buffer is made here when it is still missing.
  if (!TheBackBuffer().Exists()) {
    ClientSize client = MainClientSize();
    CreateBackBuffer(client.width, client.height);
  }
  if (Hooks().createMainGumps) Hooks().createMainGumps();
  CGumpManager::RecreateDC();
}
