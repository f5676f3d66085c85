#pragma once
// MultiManager: process-wide manager; its work is filled in by the subsystem that owns it.

class MultiManager {
 public:
  static void startup();
  static void ResetForTests();
};
