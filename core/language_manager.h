#pragma once
// LanguageManager: process-wide manager; its work is filled in by the subsystem that owns it.

class LanguageManager {
 public:
  static void startup();
  static void shutdown();
  static void ResetForTests();
};
