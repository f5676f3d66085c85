#pragma once
// MouseManager: process-wide manager; its work is filled in by the subsystem that owns it.

class CGump;

class MouseManager {
 public:
  static void startup();
  static void shutdown();
  static void Update();
  static void LoadCursors();
  static void EnableSoftwareCursor(bool on);
  // The cursor timer's run: poll the pointer and redraw the software cursor when it moved.
  static void TimerRedraw();
  // Makes the gump receive every mouse event until released or dead.
  static void SetCapture(CGump* gump);
  static CGump* Capture();
  static void ReleaseCaptureOf(CGump* gump);
  // Mouse buttons from the window procedure, in signed client coordinates.
  static void OnLButtonDown(int x, int y);
  static void OnLButtonUp(int x, int y);
  static void OnRButtonDown(int x, int y);
  static void OnRButtonUp(int x, int y);
  // Shows a cursor kind (17 the normal pointer, 19 the target cursor).
  static void SetCursor(int kind);
  static int CursorKind();
  static void ResetForTests();
};
