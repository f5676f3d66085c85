/*
 * Ties the window's life to a named lock: CreateMainWindow takes it before installing MainWndProc,
 * and both the destroy message and DestroyMainWindow release it.
 */
#include "core/main_window.h"

#include "core/ks_report.h"
#include "media/music_manager.h"
#include "platform/named_lock.h"

bool MainWindowDestroyed = false;

namespace {
// The window class "Kestra Online" exists while this lock is held.
platform::NamedLock& WindowClassLock() {
  static platform::NamedLock lock;
  return lock;
}
}  // namespace

void CreateMainWindow(int) {
  KSReport::trace("CreateMainWindow: begin.\n");
  WindowClassLock().Acquire("Kestra Online", nullptr);
  platform::SetWindowProc(&MainWndProc);
}

int64_t MainWndProc(const platform::Message& m) {
  switch (m.message) {
    case platform::WM_CLOSE: {
      // The close message is answered by calling the procedure again with a destroy message, so
      // the flag is set, the lock released and the quit posted before this call returns.
      platform::Message destroy;
      destroy.message = platform::WM_DESTROY;
      return MainWndProc(destroy);
    }
    case platform::WM_DESTROY:
      MainWindowDestroyed = true;
      WindowClassLock().Release();
      platform::PostQuitMessage(0);
      return 0;
    case platform::MM_MCINOTIFY:
      MusicManager::PlayNextSong();
      return 0;
    default:
      return 0;
  }
}

void DestroyMainWindow() { WindowClassLock().Release(); }

void StopCursorTimerUnderDisplayLock() {}

namespace {
bool g_fullScreen = false;
}
bool IsFullScreen() { return g_fullScreen; }
void SetFullScreen(bool on) { g_fullScreen = on; }
void ApplyGamePlayWindowSize(int, int) {}
