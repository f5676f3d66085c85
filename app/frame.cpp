#include "app/frame.h"

#include "core/config.h"
#include "core/view_state.h"
#include "gump/gump_manager.h"
#include "net/action_packets.h"
#include "net/network.h"
#include "render/back_buffer.h"
#include "render/death_fade.h"
#include "render/dirty_rects.h"
#include "render/graphic_manager.h"
#include "scene/world_redraw.h"
#include "windows/bark_gump.h"
#include "windows/input_window.h"

namespace {
constexpr int32_t kDeathBarkStep = 16;
constexpr int32_t kDeathFadeSteps = 32;
}  // namespace

FrameHooks& TheFrameHooks() { return HookTableInstance<FrameHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (TheFrameHooks(), true);

void ShowDeathBark() {
  CBarkGump* bark = CBarkGump::Create(nullptr, "You are dead.", 0, 3, nullptr, 0);
  if (!bark) return;
  bark->x = GetScreenWidth() / 2 - bark->width / 2;
  bark->y = GetScreenHeight() / 2 - bark->height / 2;
}

void SendDeathChoice() {
  PacketBuffer p;
  BuildDeathChoice(p, 2);
  if (NetMainConnection()) SendPacket(p);
}

void RedrawSpeechInput() {
  if (Config().frameCounter && g_InputWindow) g_InputWindow->Redraw();
}

void RenderFrame() {
  if (!NetMainConnection()) return;
  int32_t& fade = DeathFadeCounter();
  if (fade != 0) {
    DarkenScreen();
    ++fade;
    if (fade == kDeathBarkStep) TheFrameHooks().showDeathBark();
    if (fade >= kDeathFadeSteps) {
      fade = 0;
      InvalidateScreen();
      TheFrameHooks().sendDeathChoice();
    }
  } else {
    RedrawWorld();
  }
  const BackBuffer& bb = TheBackBuffer();
  CGumpManager::DrawAllGumps(ScreenRect{0, 0, bb.width, bb.height}, 1);
  TheFrameHooks().redrawSpeechInput();
}

void CreateMainGumps() {
  // The window exists by now; its first size message may not have come (SDL sends none for the
  // size a window is created with), so the back buffer is made here when it is still missing.
  if (!TheBackBuffer().Exists()) {
    ClientSize client = MainClientSize();
    CreateBackBuffer(client.width, client.height);
  }
  TheFrameHooks().createMainGumps();
  CGumpManager::RecreateDC();
  // The first screen is shown at once, before the song starts and the main loop draws its frames.
  const BackBuffer& bb = TheBackBuffer();
  CGumpManager::DrawAllGumps(ScreenRect{0, 0, bb.width, bb.height}, 1);
}
