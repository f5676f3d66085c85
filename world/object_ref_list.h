#pragma once
// ObjectRefList: process-wide manager; its work is filled in by the subsystem that owns it.

class ObjectRefList {
 public:
  static void Clear();
  static void ResetForTests();
};
