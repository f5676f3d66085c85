#pragma once
// The program's one top-level window: created, titled, sized, switched between windowed and full
// screen, minimised, restored and closed. The real backend is an SDL2 window; the headless backend
// keeps the same state in memory (tests inject the events the window would produce). Main thread.
#include <optional>
#include <string>

namespace platform {

struct WindowPoint {
  int x = 0;
  int y = 0;
};

// Creates the window with the title (8-bit text, shown as Latin-1) and a client area of width by
// height, resizable. False when it cannot be made.
bool CreateWindow(const std::string& title, int clientWidth, int clientHeight);
void DestroyWindow();
// Hides the window (the program is ending; the window itself goes with the video subsystem).
void HideWindow();
bool WindowExists();

void SetWindowTitle(const std::string& title);
std::string WindowTitle();

// The client area's size; setting it keeps the window's position.
void SetClientSize(int width, int height);
WindowPoint ClientSize();
// The window's top-left corner, its frame's when a window manager framed it (screen coordinates);
// moving keeps its size.
void MoveWindow(int x, int y);
WindowPoint WindowPosition();
// The smallest client area the user may drag the window to, and whether it may be resized at all.
void SetMinimumClientSize(int width, int height);
void SetResizable(bool resizable);

// Full screen at a display mode of width by height (the desktop's mode when that one cannot be set).
bool EnterFullScreen(int width, int height);
void LeaveFullScreen();
bool IsFullScreen();

void MinimiseWindow();
void RestoreWindow();
bool IsMinimised();
// Maximised: the window fills the work area (restoring gives back its size before).
void MaximiseWindow();
bool IsMaximised();

bool HasKeyboardFocus();
// Raises the window and gives it the keyboard focus.
void FocusWindow();
// Whether Ctrl (VK_CONTROL), Shift (VK_SHIFT) or Alt (VK_MENU) is held now.
bool ModifierDown(int vk);
// The pointer in client coordinates.
WindowPoint PointerPosition();

// The width and height of the screen's usable area (the desktop less panels).
WindowPoint WorkArea();

// Clipboard text as 8-bit (Latin-1) text; empty optional when the clipboard holds no text or
// cannot be read.
std::optional<std::string> GetClipboardText();
bool SetClipboardText(const std::string& latin1);

}  // namespace platform
