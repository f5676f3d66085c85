#pragma once
// The headless backend's window: its state in memory, which tests read and change. Events the real
// window would produce are injected as messages (platform/headless/headless.h).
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
  bool minimised = false;
  bool focused = true;
  bool systemCursorShown = true;
  int pointerX = 0;
  int pointerY = 0;
  int workAreaWidth = 1024;
  int workAreaHeight = 738;
  int fullScreenSwitches = 0;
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
bool SetFullScreen(bool on);
void SetMinimised(bool on);

std::optional<std::string> ClipboardText();
void SetClipboardText(std::optional<std::string> text);

}  // namespace platform::headless
