#pragma once
// WeatherManager: process-wide manager; its work is filled in by the subsystem that owns it.

class WeatherManager {
 public:
  static void startup();
  static void shutdown();
  static void Update();
  static void ResetForTests();
};
