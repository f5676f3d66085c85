#include "platform/headless/headless_window.h"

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
void SetClientSize(int width, int height) {
  W().width = width;
  W().height = height;
}
void MoveWindow(int x, int y) {
  W().x = x;
  W().y = y;
}
void SetMinimumSize(int width, int height) {
  W().minWidth = width;
  W().minHeight = height;
}
void SetResizable(bool resizable) { W().resizable = resizable; }
bool SetFullScreen(bool on) {
  if (W().fullScreen != on) ++W().fullScreenSwitches;
  W().fullScreen = on;
  return true;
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

std::optional<std::string> ClipboardText() { return Clipboard(); }
void SetClipboardText(std::optional<std::string> text) { Clipboard() = std::move(text); }

}  // namespace platform::headless
