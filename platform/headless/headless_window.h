#pragma once
// The headless backend's window: its state in memory, which tests read and change. Like the real
// window it reports every change of its client size with a size message (a new size, a minimum it
// had to grow to, entering and leaving full screen); other events are injected as messages
// (platform/headless/headless.h).
#include <optional>
#include <string>

namespace platform::headless {

struct HeadlessWindow {
  bool exists = false;
  std::string title;
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
  int minWidth = 0;
  int minHeight = 0;
  bool resizable = true;
  bool fullScreen = false;
  int windowedWidth = 0;  // the size full screen gives back
  int windowedHeight = 0;
  bool minimised = false;
  bool maximised = false;
  bool focused = true;
  bool systemCursorShown = true;
  int pointerX = 0;
  int pointerY = 0;
  int workAreaWidth = 1024;
  int workAreaHeight = 738;
  int fullScreenSwitches = 0;
  int fullScreenModeWidth = 0;  // the display mode full screen last entered
  int fullScreenModeHeight = 0;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};

const HeadlessWindow& WindowState();
// Tests: change what the window reports (focus, pointer, work area) or start afresh.
HeadlessWindow& MutableWindowState();
namespace window {
void ResetForTests();
}  // namespace window

bool CreateWindow(const std::string& title, int width, int height);
void DestroyWindow();
void SetTitle(const std::string& title);
void SetClientSize(int width, int height);
void MoveWindow(int x, int y);
void SetMinimumSize(int width, int height);
void SetResizable(bool resizable);
// Full screen at a mode of width by height; leaving gives the windowed size back.
bool EnterFullScreen(int width, int height);
void LeaveFullScreen();
void SetMinimised(bool on);
void SetMaximised(bool on);
// The window (when there is one) takes the keyboard focus.
void Focus();

std::optional<std::string> ClipboardText();
void SetClipboardText(std::optional<std::string> text);

}  // namespace platform::headless
