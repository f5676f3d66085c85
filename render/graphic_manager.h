#pragma once
// GraphicManager: process-wide manager; its work is filled in by the subsystem that owns it.

class GraphicManager {
 public:
  static void startup();
  static void shutdown();
  static void ResetForTests();
};
