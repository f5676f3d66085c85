#pragma once
// CGumpManager: process-wide manager; its work is filled in by the subsystem that owns it.

class CGumpManager {
 public:
  static void startup();
  static void shutdown();
  static void Update();
  static void ReopenNextContainer();
  static bool IsReopenListActive();
  static void ResetForTests();
};
