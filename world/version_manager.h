#pragma once
// CVersionManager: process-wide manager; its work is filled in by the subsystem that owns it.

class CVersionManager {
 public:
  static void startup();
  static void shutdown();
  static void ResetForTests();
};
