// Presentation on the real backend: the frame is streamed into an SDL texture of the main window
// (RGB565) and drawn over the whole client area (in a full screen that scales the picture, as large
// as it fits with black bars). Main thread only.
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <atomic>
#include <cstring>

#include "platform/backend.h"
#include "platform/picture_fit.h"
#include "platform/present.h"
#include "platform/sdl/sdl_window.h"

namespace platform {
namespace {

struct SdlPresentation {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  bool locked = false;
};
SdlPresentation& P() {
  static SdlPresentation p;
  return p;
}

// Keeps every library loaded so far (the display and GL drivers the renderer brought in) loaded
// until the process ends: unloading them when the video subsystem shuts down would gain nothing at
// exit, and would leave their process-lifetime allocations without an owner for the sanitizer
// build's leak checker.
void KeepLoadedLibraries() {
  dl_iterate_phdr(
      [](struct dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && info->dlpi_name[0]) {
          if (void* h = dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(h);
        }
        return 0;
      },
      nullptr);
}

void DropTexture() {
  SdlPresentation& p = P();
  if (p.texture) SDL_DestroyTexture(p.texture);
  p.texture = nullptr;
  p.width = p.height = 0;
}

void DropRenderer() {
  DropTexture();
  SdlPresentation& p = P();
  if (p.renderer) SDL_DestroyRenderer(p.renderer);
  p.renderer = nullptr;
  p.window = nullptr;
}

// The renderer and texture for a frame of this size on the current main window.
bool Prepare(int width, int height) {
  SdlPresentation& p = P();
  SDL_Window* window = sdl::MainSdlWindow();
  if (!window) {
    DropRenderer();
    return false;
  }
  if (p.window != window) {
    DropRenderer();
    p.renderer = SDL_CreateRenderer(window, -1, 0);
    if (!p.renderer) p.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!p.renderer) {
      SDL_Log("presentation: no renderer: %s", SDL_GetError());
      return false;
    }
    p.window = window;
    KeepLoadedLibraries();
  }
  if (!p.texture || p.width != width || p.height != height) {
    DropTexture();
    p.texture = SDL_CreateTexture(p.renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!p.texture) {
      SDL_Log("presentation: no texture: %s", SDL_GetError());
      return false;
    }
    p.width = width;
    p.height = height;
  }
  return true;
}

// The frame over the whole output; a picture scaled into a full screen as large as it fits,
// keeping its aspect, on black.
bool DrawFrame(SdlPresentation& p) {
  SDL_SetRenderDrawColor(p.renderer, 0, 0, 0, 255);
  SDL_RenderClear(p.renderer);
  int pw = 0, ph = 0, ow = 0, oh = 0;
  if (!sdl::ScaledPictureSize(pw, ph) || SDL_GetRendererOutputSize(p.renderer, &ow, &oh) != 0)
    return SDL_RenderCopy(p.renderer, p.texture, nullptr, nullptr) == 0;
  const PictureFit fit = FitPicture(p.width, p.height, ow, oh);
  const SDL_Rect where{fit.x, fit.y, fit.width, fit.height};
  return SDL_RenderCopy(p.renderer, p.texture, nullptr, &where) == 0;
}

}  // namespace

bool BeginPresent(int width, int height, PresentSurface& surface) {
  if (IsHeadless()) return headless::BeginPresent(width, height, surface);
  if (width <= 0 || height <= 0 || !Prepare(width, height)) return false;
  SdlPresentation& p = P();
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(p.texture, nullptr, &pixels, &pitch) != 0) {
    // A lost texture: make it anew next time and skip this frame.
    DropTexture();
    return false;
  }
  p.locked = true;
  surface.pixels = static_cast<uint16_t*>(pixels);
  surface.pitch = pitch / 2;
  return true;
}

namespace {
std::atomic<uint32_t>& ShownFrames() {
  static std::atomic<uint32_t> count{0};
  return count;
}
}  // namespace

uint32_t PresentedFrameCount() { return ShownFrames().load(std::memory_order_relaxed); }

void EndPresent() {
  if (IsHeadless()) {
    headless::EndPresent();
    ShownFrames().fetch_add(1, std::memory_order_relaxed);
    return;
  }
  SdlPresentation& p = P();
  if (!p.locked) return;
  p.locked = false;
  SDL_UnlockTexture(p.texture);
  if (!DrawFrame(p)) {
    // The renderer lost its device: everything is made anew for the next frame.
    DropRenderer();
    return;
  }
  SDL_RenderPresent(p.renderer);
  ShownFrames().fetch_add(1, std::memory_order_relaxed);
}

bool ReadBackPresentedFrame(std::vector<uint16_t>& pixels, int& width, int& height) {
  if (IsHeadless()) {
    const headless::PresentedFrame& f = headless::LastPresentedFrame();
    if (f.presentCount == 0) return false;
    pixels = f.pixels;
    width = f.width;
    height = f.height;
    return true;
  }
  SdlPresentation& p = P();
  if (!p.renderer || !p.texture || p.locked) return false;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(p.renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  // Draw the last frame again and read the window's pixels before they are shown.
  if (!DrawFrame(p)) return false;
  pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  if (SDL_RenderReadPixels(p.renderer, nullptr, SDL_PIXELFORMAT_RGB565, pixels.data(), w * 2) != 0) return false;
  SDL_RenderPresent(p.renderer);
  width = w;
  height = h;
  return true;
}

void ReleasePresentation() {
  if (IsHeadless()) return;
  DropRenderer();
}

}  // namespace platform
