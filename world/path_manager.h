#pragma once
// PathManager: process-wide manager; its work is filled in by the subsystem that owns it.

class PathManager {
 public:
  static void startup();
  static void shutdown();
  static void ResetForTests();
};
