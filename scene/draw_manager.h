#pragma once
// DrawManager: process-wide manager; its work is filled in by the subsystem that owns it.

class DrawManager {
 public:
  static void startup();
  static void ResetForTests();
};
