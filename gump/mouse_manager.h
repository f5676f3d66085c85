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
  static void ResetForTests();
};
