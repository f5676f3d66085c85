// Presentation on the real backend. The frame is kept in memory (RGB565) and what changed of it
// goes to the window in one of two ways:
//  - through an SDL renderer: the changed rectangles are sent to a streaming texture, which is drawn
//    over the whole client area (in a full screen that scales the picture, as large as it fits with
//    black bars);
//  - straight into the window's own surface, when GL can only draw on the processor here: no GPU
//    device can be opened, or the GL renderer SDL picks names a software rasterizer (or no renderer
//    but SDL's software one is there). The changed rectangles are converted into the window's
//    pixels and only they are sent to the display. Emulating a GPU to draw one full-window texture
//    per frame would cost many times the copy, and starting a software GL costs tens of megabytes.
//    A renderer the user names (SDL_RENDER_DRIVER) is always kept.
// Main thread only.
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <atomic>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/picture_fit.h"
#include "platform/present.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/widen_565.h"
#include "platform/software_gl.h"

namespace platform {
namespace {

enum class Route { None, Renderer, WindowSurface };

struct SdlPresentation {
  SDL_Window* window = nullptr;
  Route route = Route::None;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  bool textureHoldsFrame = false;  // the texture has every pixel of `frame`
  // The window's surface as last presented into; another one (after a resize) is sent whole.
  SDL_Surface* shownSurface = nullptr;
  // The window was resized or exposed since the last present: its surface may be a new one at the
  // old one's address, or have lost what it showed, so it is sent the whole frame. Set by an event
  // watch, which SDL calls as it queues the event (on the thread that pumps).
  std::atomic<bool> surfaceStale{false};
  int width = 0;
  int height = 0;
  std::vector<uint16_t> frame;  // the frame presented last, then the one being written
  SDL_Surface* frameSurface = nullptr;  // `frame` seen as an SDL surface, for scaled blits
  bool frameHeld = false;  // `frame` holds the last frame presented
  std::vector<SDL_Rect> shownRects;  // the rectangles sent in a present, kept to spare a frame's allocation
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

void DropFrame() {
  SdlPresentation& p = P();
  if (p.frameSurface) SDL_FreeSurface(p.frameSurface);
  p.frameSurface = nullptr;
  p.frame.clear();
  p.frame.shrink_to_fit();
  p.frameHeld = false;
  p.width = p.height = 0;
}

void DropTexture() {
  SdlPresentation& p = P();
  if (p.texture) SDL_DestroyTexture(p.texture);
  p.texture = nullptr;
  p.textureHoldsFrame = false;
}

void DropRoute() {
  DropTexture();
  SdlPresentation& p = P();
  if (p.renderer) SDL_DestroyRenderer(p.renderer);
  p.renderer = nullptr;
  p.shownSurface = nullptr;
  p.route = Route::None;
  p.window = nullptr;
}

// The GL implementation's own name for the renderer current on this thread, or "".
const char* CurrentGlRendererName() {
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get ? get(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// True when the renderer draws on the processor: SDL's own software renderer, or a GL one whose
// implementation is a software rasterizer. A renderer the user named (SDL_RENDER_DRIVER) is kept.
bool DrawsOnTheProcessor(SDL_Renderer* renderer) {
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return false;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  const std::string name = info.name;
  if (name == "software") return true;
  if (name.rfind("opengl", 0) != 0) return false;
  return NamesSoftwareRasterizer(CurrentGlRendererName());
}

// Each of these lines once: a window that keeps losing its route (minimised, its display gone)
// makes it anew every frame.
void LogOnce(const std::string& text) {
  static std::set<std::string> said;
  if (said.insert(text).second) SDL_Log("%s", text.c_str());
}

// Frames straight into the window's surface in memory (not one SDL would back with a GPU texture
// of its own); false when the window has none.
bool UseWindowSurface(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_GetWindowSurface(window)) {
    P().route = Route::WindowSurface;
    return true;
  }
  LogOnce(std::string("presentation: no window surface (") + SDL_GetError() + "); using a renderer");
  return false;
}

// Notes a resize or an expose of the presented window (the surface SDL made anew or lost).
int WatchWindowEvents(void*, SDL_Event* e) {
  if (e->type != SDL_WINDOWEVENT) return 0;
  switch (e->window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      P().surfaceStale.store(true, std::memory_order_relaxed);
      break;
    default:
      break;
  }
  return 0;
}

// Picks how this window is presented into.
bool PrepareRoute(SDL_Window* window) {
  SdlPresentation& p = P();
  DropRoute();
  // Once per route (SDL forgets its watches when its events stop).
  SDL_DelEventWatch(&WatchWindowEvents, nullptr);
  SDL_AddEventWatch(&WatchWindowEvents, nullptr);
  p.surfaceStale.store(false, std::memory_order_relaxed);
  const bool named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (!named && !GpuDeviceAvailable()) {
    LogOnce("presentation: no GPU device here; frames go straight into the window");
    UseWindowSurface(window);
  }
  if (p.route == Route::None) {
    p.renderer = SDL_CreateRenderer(window, -1, 0);
    if (p.renderer && DrawsOnTheProcessor(p.renderer)) {
      LogOnce("presentation: the renderer draws on the processor; frames go straight into the window");
      SDL_DestroyRenderer(p.renderer);
      p.renderer = nullptr;
      if (!UseWindowSurface(window)) p.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (p.route == Route::None) {
    if (!p.renderer) p.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!p.renderer) {
      SDL_Log("presentation: no renderer: %s", SDL_GetError());
      return false;
    }
    p.route = Route::Renderer;
  }
  p.window = window;
  KeepLoadedLibraries();
  return true;
}

// The route, the frame in memory and the texture for a frame of this size on the current window.
bool Prepare(int width, int height) {
  SdlPresentation& p = P();
  SDL_Window* window = sdl::MainSdlWindow();
  if (!window) {
    DropRoute();
    return false;
  }
  if (p.window != window && !PrepareRoute(window)) return false;
  if (p.width != width || p.height != height || p.frame.empty()) {
    DropFrame();
    DropTexture();
    p.frame.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    p.width = width;
    p.height = height;
    p.frameSurface =
        SDL_CreateRGBSurfaceWithFormatFrom(p.frame.data(), width, height, 16, width * 2, SDL_PIXELFORMAT_RGB565);
  }
  if (p.route == Route::Renderer && !p.texture) {
    p.texture = SDL_CreateTexture(p.renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!p.texture) {
      SDL_Log("presentation: no texture: %s", SDL_GetError());
      return false;
    }
    p.textureHoldsFrame = false;
  }
  return true;
}

// Where the picture goes in an output of ow x oh: the whole output, or, in a full screen that
// scales the picture, as large as it fits keeping its aspect.
SDL_Rect PictureRect(int ow, int oh) {
  int pw = 0, ph = 0;
  if (!sdl::ScaledPictureSize(pw, ph)) return SDL_Rect{0, 0, ow, oh};
  const PictureFit fit = FitPicture(P().width, P().height, ow, oh);
  return SDL_Rect{fit.x, fit.y, fit.width, fit.height};
}

// The frame over the whole output of the renderer, on black.
bool DrawFrame(SdlPresentation& p) {
  SDL_SetRenderDrawColor(p.renderer, 0, 0, 0, 255);
  SDL_RenderClear(p.renderer);
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(p.renderer, &ow, &oh) != 0)
    return SDL_RenderCopy(p.renderer, p.texture, nullptr, nullptr) == 0;
  const SDL_Rect where = PictureRect(ow, oh);
  return SDL_RenderCopy(p.renderer, p.texture, nullptr, &where) == 0;
}

// A rectangle of the frame into a 32-bit surface of the same size.
void WidenInto(const SdlPresentation& p, SDL_Surface* out, const SDL_Rect& r) {
  const SDL_PixelFormat* f = out->format;
  for (int y = r.y; y < r.y + r.h; ++y) {
    const uint16_t* s = p.frame.data() + static_cast<size_t>(y) * static_cast<size_t>(p.width) + r.x;
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + static_cast<size_t>(y) * out->pitch) + r.x;
    sdl::Widen565(d, s, static_cast<size_t>(r.w), f->Rshift, f->Gshift, f->Bshift, f->Amask);
  }
}

bool IsPlain32BitRgb(const SDL_PixelFormat* f) {
  return f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 && f->Rmask && f->Gmask &&
         f->Bmask;
}

// The changed rectangles (or the whole frame) into the window's surface, and only they shown.
bool PresentIntoWindow(SdlPresentation& p, const PresentRect* rects, int count) {
  const bool stale = p.surfaceStale.exchange(false, std::memory_order_relaxed);
  SDL_Surface* out = SDL_GetWindowSurface(p.window);
  if (!out || !p.frameSurface) return false;
  const bool whole = !rects || count <= 0 || out != p.shownSurface || stale;
  int pw = 0, ph = 0;
  if (out->w != p.width || out->h != p.height || sdl::ScaledPictureSize(pw, ph)) {
    // The picture stretched or scaled into the output: all of it, on black.
    SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
    SDL_Rect where = PictureRect(out->w, out->h);
    if (SDL_BlitScaled(p.frameSurface, nullptr, out, &where) != 0) return false;
    p.shownSurface = out;
    return SDL_UpdateWindowSurface(p.window) == 0;
  }
  const PresentRect all{0, 0, p.width, p.height};
  if (whole) {
    rects = &all;
    count = 1;
  }
  std::vector<SDL_Rect>& shown = p.shownRects;
  shown.clear();
  const bool plain = IsPlain32BitRgb(out->format);
  if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return false;
  bool ok = true;
  for (int i = 0; i < count; ++i) {
    SDL_Rect r{rects[i].x, rects[i].y, rects[i].width, rects[i].height};
    const SDL_Rect frame{0, 0, p.width, p.height};
    SDL_Rect in{};
    if (!SDL_IntersectRect(&r, &frame, &in)) continue;
    if (plain) {
      WidenInto(p, out, in);
    } else {
      SDL_Rect to = in;
      ok = SDL_BlitSurface(p.frameSurface, &in, out, &to) == 0 && ok;
    }
    shown.push_back(in);
  }
  if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  if (!ok) return false;
  p.shownSurface = out;
  return shown.empty() || SDL_UpdateWindowSurfaceRects(p.window, shown.data(), static_cast<int>(shown.size())) == 0;
}

// The changed rectangles (or the whole frame) into the texture, and the texture drawn.
bool PresentThroughRenderer(SdlPresentation& p, const PresentRect* rects, int count) {
  const int pitch = p.width * 2;
  if (!rects || count <= 0 || !p.textureHoldsFrame) {
    if (SDL_UpdateTexture(p.texture, nullptr, p.frame.data(), pitch) != 0) return false;
  } else {
    for (int i = 0; i < count; ++i) {
      const SDL_Rect r{rects[i].x, rects[i].y, rects[i].width, rects[i].height};
      const uint16_t* at = p.frame.data() + static_cast<size_t>(r.y) * static_cast<size_t>(p.width) + r.x;
      if (SDL_UpdateTexture(p.texture, &r, at, pitch) != 0) return false;
    }
  }
  p.textureHoldsFrame = true;
  if (!DrawFrame(p)) return false;
  SDL_RenderPresent(p.renderer);
  return true;
}

std::atomic<uint32_t>& ShownFrames() {
  static std::atomic<uint32_t> count{0};
  return count;
}

}  // namespace

bool BeginPresent(int width, int height, PresentSurface& surface) {
  if (IsHeadless()) return headless::BeginPresent(width, height, surface);
  if (width <= 0 || height <= 0 || !Prepare(width, height)) return false;
  SdlPresentation& p = P();
  p.locked = true;
  surface.pixels = p.frame.data();
  surface.pitch = p.width;
  surface.holdsLastFrame = p.frameHeld;
  return true;
}

bool PresentHoldsLastFrame(int width, int height) {
  if (IsHeadless()) return headless::PresentHoldsLastFrame(width, height);
  const SdlPresentation& p = P();
  return p.frameHeld && p.width == width && p.height == height && !p.frame.empty() && sdl::MainSdlWindow() != nullptr;
}

uint32_t PresentedFrameCount() { return ShownFrames().load(std::memory_order_relaxed); }

void EndPresent() { EndPresent(nullptr, 0); }

void EndPresent(const PresentRect* rects, int count) {
  if (IsHeadless()) {
    headless::EndPresent(rects, count);
    ShownFrames().fetch_add(1, std::memory_order_relaxed);
    return;
  }
  SdlPresentation& p = P();
  if (!p.locked) return;
  p.locked = false;
  if (!p.frameHeld) count = 0;
  p.frameHeld = true;
  const bool shown = p.route == Route::WindowSurface ? PresentIntoWindow(p, rects, count)
                                                     : PresentThroughRenderer(p, rects, count);
  if (!shown) {
    // The renderer lost its device, or the window its surface: the route is made anew for the
    // next frame, which sends the whole frame kept in memory.
    LogOnce(std::string("presentation: a frame was not shown: ") + SDL_GetError());
    DropRoute();
    return;
  }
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
  if (p.locked || !p.window) return false;
  if (p.route == Route::WindowSurface) {
    SDL_Surface* out = SDL_GetWindowSurface(p.window);
    // A new surface (the window resized or exposed since) is sent the whole kept frame first, as
    // the next present would.
    if (out && p.frameHeld && (out != p.shownSurface || p.surfaceStale.load(std::memory_order_relaxed))) {
      if (!PresentIntoWindow(p, nullptr, 0)) return false;
      out = SDL_GetWindowSurface(p.window);
    }
    if (!out || out != p.shownSurface || out->w <= 0 || out->h <= 0) return false;
    pixels.assign(static_cast<size_t>(out->w) * static_cast<size_t>(out->h), 0);
    if (SDL_ConvertPixels(out->w, out->h, out->format->format, out->pixels, out->pitch, SDL_PIXELFORMAT_RGB565,
                          pixels.data(), out->w * 2) != 0)
      return false;
    width = out->w;
    height = out->h;
    return true;
  }
  if (!p.renderer || !p.texture || !p.textureHoldsFrame) return false;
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
  DropRoute();
  DropFrame();
}

}  // namespace platform
