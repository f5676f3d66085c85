#pragma once
// The desktop the program runs on: its colour depth and size.
namespace platform {

struct DesktopInfo {
  int bitsPerPixel = 32;
  int width = 1024;
  int height = 768;
};

DesktopInfo GetDesktopInfo();

}  // namespace platform
