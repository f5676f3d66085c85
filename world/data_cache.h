#pragma once
// CDHDCache: process-wide manager; its work is filled in by the subsystem that owns it.

class CDHDCache {
 public:
  static void startup();
  static void shutdown();
  static void Init();
  static void ResetForTests();
};
