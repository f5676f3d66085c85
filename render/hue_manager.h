#pragma once
// HueManager: process-wide manager; its work is filled in by the subsystem that owns it.

class HueManager {
 public:
  static void startup();
  static void ResetForTests();
};
