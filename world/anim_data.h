#pragma once
// animCrap: process-wide manager; its work is filled in by the subsystem that owns it.

class animCrap {
 public:
  static void Load();
  static void ResetForTests();
};
