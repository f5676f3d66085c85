#pragma once
// MouseManager: turns the main window's mouse messages into calls on gumps and owns the cursor:
// the mouse capture, the cursor kind and the 46-entry cursor table, the busy count, the cursor
// position and image, and the software cursor.
//
// Threads: everything here runs on the main thread except TimerRedraw and the operations it calls
// (GetMousePos, ChooseCursor, IsCursorChanged, SetMousePos, DrawCursor), which run on the 25 ms
// cursor timer thread. That thread reads only what the main thread publishes (the pointer, the
// world flags, the game view) and the cursor state under four locks (drawing, position, index,
// size, taken in that order); it never touches a gump or the back buffer. When the cursor moved
// or changed it asks the main thread to draw and present (a posted message and a flag).
#include <cstdint>

#include "platform/messages.h"

class CGump;

class MouseManager {
 public:
  static constexpr int kCursorEntries = 46;
  static constexpr int kCursorImages = 39;
  static constexpr int kFirstCursorArt = 0x6053;
  // The message the timer thread posts to ask for a presentation with the moved cursor.
  static constexpr uint32_t kCursorPresentMessage = platform::WM_USER + 0x200;

  static void startup();
  static void shutdown();
  static void ResetForTests();
  static void ResetCursorTable();
  static void LoadCursors();
  // Whether any cursor image was loaded: without one the software cursor draws nothing, and the
  // system pointer stays shown over the window.
  static bool HasCursorImages();
  static void EnableSoftwareCursor(bool on);

  // Capture.
  static void SetCapture(CGump* gump);
  static CGump* Capture();
  static void ReleaseCaptureOf(CGump* gump);

  // Cursor kind: 0 the game-view direction, 17 the arrow, 19 target, 20 busy.
  static void SetCursor(int kind);
  static int GetCursorKind();
  static int CursorKind() { return GetCursorKind(); }
  static bool IsCursorChanged();
  static void BeginBusy();
  static void EndBusy();
  static int BusyCount();

  // Mouse buttons and moves from the window procedure, in client coordinates.
  static void OnLButtonDown(int x, int y);
  static void OnLButtonUp(int x, int y);
  static void OnRButtonDown(int x, int y);
  static void OnRButtonUp(int x, int y);
  static void OnMouseMove(int x, int y);
  static CGump* GetRButtonTarget(int x, int y);
  static bool ShiftAtRelease();

  // Every 33 ms from the game tick.
  static void Update();
  static void UpdateHelpHovering();

  // The hot-spot position and the cursor's size.
  static void GetMousePos(int& x, int& y);
  static void GetCursorSize(int& w, int& h);
  static int GetMouseDirection(bool anywhere);
  static int IsMouseNear();

  // Timer-thread side.
  // True when it drew the cursor anew (the pointer moved or the cursor changed).
  static bool TimerRedraw();
  // The periodic timer that calls TimerRedraw (0 none). The timer may rest while it has nothing to
  // draw: whatever the cursor's choice reads (the pointer, the cursor kind, the player's war mode,
  // the game view) wakes it when it changes.
  static void SetCursorTimer(unsigned timerId);
  static void WakeCursorTimer();
  static void SetMousePos(int x, int y);
  static void ChooseCursor();
  static void DrawCursor(bool takeDrawingLock);

  // Main-thread side: around each presentation, and the answer to the timer's request.
  static void DrawCursorIntoBackBuffer();
  static void EraseCursorFromBackBuffer();
  static void OnCursorPresentRequest();
  static bool CursorPresentRequested();

  // Copies the world values the timer thread needs (player, war mode, facet, game view, the
  // in-world and teardown flags) into its shared state. Update does it every tick.
  static void PublishWorldState();

  // Tests: the cursor table entry in use (-1 none) and the last cursor rectangle drawn into the
  // back buffer.
  static int TableIndex();
  static void CursorHotSpot(int entry, int& hx, int& hy);
};

// Sets the arrow (kind 17), or the direction cursor for states 1..8 and 31..38.
void ResetCursor(int state);
