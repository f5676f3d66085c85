#pragma once
// CApp: the application object holding the program-wide state.
#include <cstdint>

class CApp {
 public:
  static CApp& Instance();
  static void startup();
  static void shutdown();
  static void LoadPlayerFile();
  static void ResetForTests();

  uint32_t gameTickInterval = 50;  // milliseconds between game ticks
  bool started = false;
};
