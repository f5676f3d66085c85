#pragma once
// SkipDrawHandler: process-wide manager; its work is filled in by the subsystem that owns it.

class SkipDrawHandler {
 public:
  static void startup();
  static void ResetForTests();
};
