#pragma once
// MapManager: process-wide manager; its work is filled in by the subsystem that owns it.

class MapManager {
 public:
  static void startup();
  static void ResetForTests();
};
