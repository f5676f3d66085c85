#pragma once
// PacketManager: process-wide manager; its work is filled in by the subsystem that owns it.

class PacketManager {
 public:
  static void startup();
  static void shutdown();
  static void ResetForTests();
};
