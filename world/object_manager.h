#pragma once
// CObjectManager: process-wide manager; its work is filled in by the subsystem that owns it.

class CObjectManager {
 public:
  static void startup();
  static void shutdown();
  static void AgeSavedBarks();
  static void UpdateMovement();
  static void ResetForTests();
};
