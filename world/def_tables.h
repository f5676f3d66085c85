#pragma once
// DefTableSet: process-wide manager; its work is filled in by the subsystem that owns it.

class DefTableSet {
 public:
  static void LoadAll();
  static void FreeAll();
  static void ResetForTests();
};
