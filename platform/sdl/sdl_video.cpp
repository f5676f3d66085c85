// The real backend's video and event start-up, the desktop query and the system message box.
#include <SDL.h>

#include <cstdio>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/headless/headless.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/sdl/sdl_events.h"
#include "platform/window.h"

namespace platform {
namespace {
bool g_videoUp = false;
}

bool InitRealVideo() {
  if (IsHeadless()) return true;
  if (g_videoUp) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "SDL video could not start: %s\n", SDL_GetError());
    return false;
  }
  g_videoUp = true;
  SetNativeEventPump(&sdl::PumpSdlEvents);
  SetNativeEventWait(&sdl::WaitForSdlEvent, &sdl::WakeSdlEventWait);
  return true;
}

void ShutdownRealVideo() {
  if (!g_videoUp) return;
  SetNativeEventPump(nullptr);
  SetNativeEventWait(nullptr, nullptr);
  DestroyWindow();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  g_videoUp = false;
}

DesktopInfo GetDesktopInfo() {
  if (IsHeadless() || !g_videoUp) return headless::Desktop();
  SDL_DisplayMode mode{};
  DesktopInfo info;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    info.bitsPerPixel = static_cast<int>(SDL_BITSPERPIXEL(mode.format));
    // SDL reports 24 for 32-bit XRGB modes; both are true colour.
    info.width = mode.w;
    info.height = mode.h;
  }
  return info;
}

int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  if (IsHeadless() || !g_videoUp) {
    headless::RecordMessageBox(text, caption, flags);
    return headless::NextMessageBoxAnswer(flags);
  }
  Uint32 kind = SDL_MESSAGEBOX_INFORMATION;
  if ((flags & 0xF0) == MB_ICONERROR) kind = SDL_MESSAGEBOX_ERROR;
  if ((flags & 0xF0) == MB_ICONWARNING) kind = SDL_MESSAGEBOX_WARNING;
  SDL_MessageBoxButtonData buttons[2];
  int count = 0;
  unsigned type = flags & 0xF;
  if (type == MB_YESNO) {
    buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"};
    buttons[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"};
    count = 2;
  } else if (type == MB_OKCANCEL) {
    buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"};
    buttons[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"};
    count = 2;
  } else {
    buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"};
    count = 1;
  }
  SDL_MessageBoxData data{};
  data.flags = kind;
  data.title = caption.c_str();
  data.message = text.c_str();
  data.numbuttons = count;
  data.buttons = buttons;
  int pressed = IDOK;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) {
    std::fprintf(stderr, "[message box] %s: %s\n", caption.c_str(), text.c_str());
    return buttons[0].buttonid;
  }
  return pressed;
}

}  // namespace platform

// The leak checker of the sanitizer build: the system libraries under SDL's video (D-Bus, X11 and
// their helpers) keep allocations for the process's life, which are not ours to free. Weak, so a test
// binary may give its own list.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libX11.so\nleak:libXi.so\nleak:libxcb.so\nleak:libSDL2-2.0.so\n";
}
