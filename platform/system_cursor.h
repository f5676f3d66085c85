#pragma once
// The system (hardware) cursor: shown or hidden over the window, and the wait cursor of start-up.
namespace platform {
void ShowSystemCursor(bool show);
void ShowWaitCursor(bool on);
}  // namespace platform
