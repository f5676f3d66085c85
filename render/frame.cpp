#include "render/frame.h"

#include <algorithm>

#include "core/main_window.h"
#include "gump/gump_manager.h"
#include "net/action_packets.h"
#include "net/network.h"
#include "render/back_buffer.h"
#include "render/dirty_rects.h"
#include "render/graphic_manager.h"
#include "render/pixel_format.h"
#include "render/world_redraw.h"

namespace {
FrameHooks& Hooks() {
  static FrameHooks h;
  return h;
}

constexpr int32_t kDeathBarkStep = 16;
constexpr int32_t kDeathFadeSteps = 32;

// One darkening step over the logical screen, row by row in ring addressing.
void DarkenScreen() {
  BackBuffer& bb = TheBackBuffer();
  if (!bb.Exists()) return;
  const int32_t sw = std::min(GetScreenWidth(), bb.width), sh = std::min(GetScreenHeight(), bb.height);
  for (int32_t y = 0; y < sh; ++y) {
    int64_t pos = bb.PositionOf(static_cast<int64_t>(y) * bb.width);
    int64_t first = std::min<int64_t>(sw, bb.Size() - pos);
    DarkenRow(bb.pixels.data() + pos, static_cast<int32_t>(first));
    if (first < sw) DarkenRow(bb.pixels.data(), static_cast<int32_t>(sw - first));
  }
}

// The death choice: packet 0x2C with the value 2, sent while the main connection exists.
void SendDeathChoice() {
  PacketBuffer p;
  BuildDeathChoice(p, 2);
  if (NetMainConnection()) SendPacket(p);
}
}  // namespace

void SetFrameHooks(FrameHooks hooks) { Hooks() = std::move(hooks); }

void DarkenRow(uint16_t* pixels, int32_t count) {
  if (Use565()) {
    for (int32_t i = 0; i < count; ++i) {
      uint32_t v = pixels[i];
      uint32_t r = v >> 11, g = (v >> 6) & 31, b = v & 31;
      r -= r > 0;
      g -= g > 0;
      b -= b > 0;
      pixels[i] = static_cast<uint16_t>(r << 11 | g << 6 | b);
    }
    return;
  }
  for (int32_t i = 0; i < count; ++i) {
    uint32_t v = pixels[i];
    uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
    r -= r > 0;
    g -= g > 0;
    b -= b > 0;
    pixels[i] = static_cast<uint16_t>(r << 10 | g << 5 | b);
  }
}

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
