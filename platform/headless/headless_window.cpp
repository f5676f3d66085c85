#include "platform/headless/headless_window.h"

#include <algorithm>
#include <mutex>

#include "platform/messages.h"

namespace platform::headless {
namespace {
HeadlessWindow& W() {
  static HeadlessWindow w;
  return w;
}
std::optional<std::string>& Clipboard() {
  static std::optional<std::string> c;
  return c;
}

// A new client size, reported as the real window reports one: a size message in the queue, once
// per change (none while the window does not exist).
void Resize(int width, int height) {
  if (W().width == width && W().height == height) return;
  W().width = width;
  W().height = height;
  if (!W().exists) return;
  Message m;
  m.message = WM_SIZE;
  m.lParam = MakePointParam(width, height);
  PostMessage(m);
}
}  // namespace

const HeadlessWindow& WindowState() { return W(); }
HeadlessWindow& MutableWindowState() { return W(); }
void window::ResetForTests() {
  W() = HeadlessWindow{};
  Clipboard().reset();
}

bool CreateWindow(const std::string& title, int width, int height) {
  W().exists = true;
  W().title = title;
  W().width = width;
  W().height = height;
  return true;
}

void DestroyWindow() { W().exists = false; }
void SetTitle(const std::string& title) { W().title = title; }
void SetClientSize(int width, int height) { Resize(width, height); }
void MoveWindow(int x, int y) {
  W().x = x;
  W().y = y;
}
void SetMinimumSize(int width, int height) {
  W().minWidth = width;
  W().minHeight = height;
  // A window smaller than its new minimum grows to it.
  if (W().width < width || W().height < height) Resize(std::max(W().width, width), std::max(W().height, height));
}
void SetResizable(bool resizable) { W().resizable = resizable; }
bool EnterFullScreen(int width, int height) {
  if (!W().fullScreen) {
    ++W().fullScreenSwitches;
    W().fullScreen = true;
    W().windowedWidth = W().width;
    W().windowedHeight = W().height;
  }
  W().fullScreenModeWidth = width;
  W().fullScreenModeHeight = height;
  Resize(width, height);
  return true;
}

void LeaveFullScreen() {
  if (!W().fullScreen) return;
  ++W().fullScreenSwitches;
  W().fullScreen = false;
  Resize(W().windowedWidth, W().windowedHeight);
}
void SetMinimised(bool on) {
  // Restoring a minimised window brings the restore command, as the real window does.
  if (W().minimised && !on) {
    Message m;
    m.message = WM_SYSCOMMAND;
    m.wParam = SC_RESTORE;
    PostMessage(m);
  }
  W().minimised = on;
}

void SetMaximised(bool on) { W().maximised = on; }
void Focus() {
  if (W().exists) W().focused = true;
}

std::optional<std::string> ClipboardText() { return Clipboard(); }
void SetClipboardText(std::optional<std::string> text) { Clipboard() = std::move(text); }

}  // namespace platform::headless
