#include "platform/sdl/sdl_window.h"

#include "platform/backend.h"
#include "platform/headless/headless_window.h"
#include "platform/key_translation.h"
#include "platform/picture_fit.h"
#include "platform/window.h"

namespace platform {
namespace {

SDL_Window* g_window = nullptr;
// While full screen runs at the desktop's mode with the program's picture scaled into it: the
// picture's size (0 x 0 otherwise). The window then reports the picture's size as its client size
// and its input in the picture's coordinates.
WindowPoint g_scaledPicture{};

bool Scaled() { return g_scaledPicture.x > 0 && g_scaledPicture.y > 0; }

bool Real() { return !IsHeadless() && SDL_WasInit(SDL_INIT_VIDEO) != 0; }

std::string Latin1ToUtf8(const std::string& in) {
  std::string out;
  for (unsigned char c : in) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// UTF-8 to Latin-1; characters above 255 become "?", malformed bytes are skipped.
std::string Utf8ToLatin1(const char* in) {
  std::string out;
  std::string_view text = in ? in : "";
  std::size_t i = 0;
  uint32_t cp = 0;
  while (NextUtf8CodePoint(text, i, cp)) out.push_back(cp < 256 ? static_cast<char>(cp) : '?');
  return out;
}

}  // namespace

namespace sdl {
SDL_Window* MainSdlWindow() { return g_window; }

bool ScaledPictureSize(int& width, int& height) {
  if (!Scaled()) return false;
  width = g_scaledPicture.x;
  height = g_scaledPicture.y;
  return true;
}

void WindowToPicture(int& x, int& y) {
  if (!Scaled() || !g_window) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(g_window, &w, &h);
  OutputToPicture(FitPicture(g_scaledPicture.x, g_scaledPicture.y, w, h), g_scaledPicture.x, g_scaledPicture.y, x, y);
}

WindowPoint ReportedClientSize(int width, int height) { return Scaled() ? g_scaledPicture : WindowPoint{width, height}; }
}  // namespace sdl

bool CreateWindow(const std::string& title, int w, int h) {
  if (!Real()) return headless::CreateWindow(title, w, h);
  if (g_window) return true;
  g_window = SDL_CreateWindow(Latin1ToUtf8(title).c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                              SDL_WINDOW_RESIZABLE);
  if (!g_window) return false;
  SDL_StartTextInput();
  return true;
}

void DestroyWindow() {
  if (!Real()) return headless::DestroyWindow();
  if (!g_window) return;
  SDL_StopTextInput();
  SDL_DestroyWindow(g_window);
  g_window = nullptr;
}

void HideWindow() {
  if (!Real()) return headless::DestroyWindow();
  if (g_window) SDL_HideWindow(g_window);
}

bool WindowExists() { return Real() ? g_window != nullptr : headless::WindowState().exists; }

void SetWindowTitle(const std::string& title) {
  if (!Real()) return headless::SetTitle(title);
  if (g_window) SDL_SetWindowTitle(g_window, Latin1ToUtf8(title).c_str());
}

std::string WindowTitle() {
  if (!Real()) return headless::WindowState().title;
  if (!g_window) return {};
  return Utf8ToLatin1(SDL_GetWindowTitle(g_window));
}

void SetClientSize(int w, int h) {
  if (!Real()) return headless::SetClientSize(w, h);
  // A scaled full screen keeps the desktop's size; leaving it gives the window its size back.
  if (g_window && !Scaled()) SDL_SetWindowSize(g_window, w, h);
}

WindowPoint ClientSize() {
  if (!Real()) return {headless::WindowState().width, headless::WindowState().height};
  if (Scaled()) return g_scaledPicture;
  WindowPoint p;
  if (g_window) SDL_GetWindowSize(g_window, &p.x, &p.y);
  return p;
}

namespace {

// The frame a window manager put around the client area: its left and top extents (0 without a
// window manager, or before the frame is known).
WindowPoint FrameExtents() {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (!g_window || SDL_GetWindowBordersSize(g_window, &top, &left, &bottom, &right) != 0) return {};
  return {left, top};
}

// The client area's top-left corner on the screen.
WindowPoint ClientOrigin() {
  WindowPoint p;
  if (g_window) SDL_GetWindowPosition(g_window, &p.x, &p.y);
  return p;
}

}  // namespace

void MoveWindow(int x, int y) {
  if (!Real()) return headless::MoveWindow(x, y);
  // SDL places the client area; the window's corner is the frame's, so the title bar stays on
  // the screen.
  const WindowPoint frame = FrameExtents();
  if (g_window) SDL_SetWindowPosition(g_window, x + frame.x, y + frame.y);
}

WindowPoint WindowPosition() {
  if (!Real()) return {headless::WindowState().x, headless::WindowState().y};
  const WindowPoint client = ClientOrigin(), frame = FrameExtents();
  return {client.x - frame.x, client.y - frame.y};
}

void SetMinimumClientSize(int w, int h) {
  if (!Real()) return headless::SetMinimumSize(w, h);
  if (g_window) SDL_SetWindowMinimumSize(g_window, w, h);
}

void SetResizable(bool resizable) {
  if (!Real()) return headless::SetResizable(resizable);
  if (g_window) SDL_SetWindowResizable(g_window, resizable ? SDL_TRUE : SDL_FALSE);
}

bool EnterFullScreen(int w, int h) {
  if (!Real()) return headless::EnterFullScreen(w, h);
  if (!g_window) return false;
  SDL_DisplayMode want{};
  want.w = w;
  want.h = h;
  SDL_DisplayMode closest{};
  int display = SDL_GetWindowDisplayIndex(g_window);
  if (display >= 0 && SDL_GetClosestDisplayMode(display, &want, &closest) && closest.w == w && closest.h == h &&
      SDL_SetWindowDisplayMode(g_window, &closest) == 0 && SDL_SetWindowFullscreen(g_window, SDL_WINDOW_FULLSCREEN) == 0) {
    g_scaledPicture = {};
    return true;
  }
  // No display mode of that size: full screen at the desktop's mode, the w x h picture scaled to
  // fill it (presenting keeps its aspect with black bars). The window first covers the display by
  // itself: a full-screen request is a window manager's to carry out, and without one the window
  // would keep its size.
  SDL_Rect bounds{};
  if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return false;
  g_scaledPicture = {w, h};
  SDL_SetWindowPosition(g_window, bounds.x, bounds.y);
  SDL_SetWindowSize(g_window, bounds.w, bounds.h);
  if (SDL_SetWindowFullscreen(g_window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) return true;
  g_scaledPicture = {};
  return false;
}

void LeaveFullScreen() {
  if (!Real()) {
    headless::LeaveFullScreen();
    return;
  }
  g_scaledPicture = {};
  if (g_window) SDL_SetWindowFullscreen(g_window, 0);
}

bool IsFullScreen() {
  if (!Real()) return headless::WindowState().fullScreen;
  return g_window && (SDL_GetWindowFlags(g_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void MinimiseWindow() {
  if (!Real()) return headless::SetMinimised(true);
  if (g_window) SDL_MinimizeWindow(g_window);
}

void RestoreWindow() {
  if (!Real()) {
    // A minimised window comes back as it was; a maximised one gets its old size back.
    if (headless::WindowState().minimised) return headless::SetMinimised(false);
    return headless::SetMaximised(false);
  }
  if (g_window) SDL_RestoreWindow(g_window);
}

bool IsMinimised() {
  if (!Real()) return headless::WindowState().minimised;
  return g_window && (SDL_GetWindowFlags(g_window) & SDL_WINDOW_MINIMIZED) != 0;
}

void MaximiseWindow() {
  if (!Real()) return headless::SetMaximised(true);
  if (g_window) SDL_MaximizeWindow(g_window);
}

bool IsMaximised() {
  if (!Real()) return headless::WindowState().maximised;
  return g_window && (SDL_GetWindowFlags(g_window) & SDL_WINDOW_MAXIMIZED) != 0;
}

bool HasKeyboardFocus() {
  if (!Real()) return headless::WindowState().focused;
  return g_window && SDL_GetKeyboardFocus() == g_window;
}

void FocusWindow() {
  if (!Real()) return headless::Focus();
  if (g_window) SDL_RaiseWindow(g_window);
}

bool ModifierDown(int vk) {
  if (!Real()) {
    const headless::HeadlessWindow& w = headless::WindowState();
    return vk == 0x11 ? w.ctrl : vk == 0x10 ? w.shift : vk == 0x12 ? w.alt : false;
  }
  SDL_Keymod mod = SDL_GetModState();
  if (vk == 0x11) return (mod & KMOD_CTRL) != 0;
  if (vk == 0x10) return (mod & KMOD_SHIFT) != 0;
  if (vk == 0x12) return (mod & KMOD_ALT) != 0;
  return false;
}

WindowPoint PointerPosition() {
  if (!Real()) return {headless::WindowState().pointerX, headless::WindowState().pointerY};
  WindowPoint p;
  int gx = 0, gy = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  const WindowPoint w = ClientOrigin();
  p.x = gx - w.x;
  p.y = gy - w.y;
  sdl::WindowToPicture(p.x, p.y);
  return p;
}

WindowPoint WorkArea() {
  if (!Real()) return {headless::WindowState().workAreaWidth, headless::WindowState().workAreaHeight};
  SDL_Rect r{0, 0, 1024, 768};
  int display = g_window ? SDL_GetWindowDisplayIndex(g_window) : 0;
  SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &r);
  return {r.x + r.w, r.y + r.h};
}

std::optional<std::string> GetClipboardText() {
  if (!Real()) return headless::ClipboardText();
  if (!SDL_HasClipboardText()) return std::nullopt;
  char* text = SDL_GetClipboardText();
  if (!text) return std::nullopt;
  std::string out = Utf8ToLatin1(text);
  SDL_free(text);
  return out;
}

bool SetClipboardText(const std::string& latin1) {
  if (!Real()) {
    headless::SetClipboardText(latin1);
    return true;
  }
  return SDL_SetClipboardText(Latin1ToUtf8(latin1).c_str()) == 0;
}

}  // namespace platform
