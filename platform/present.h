#pragma once
// Presenting a frame in the main window. The caller locks a surface of the frame's size, writes
// its 5-6-5 pixels row by row (rows `pitch` pixels apart) and ends the frame, all on the main
// thread. A surface that still holds the last frame presented needs only the rectangles that
// changed written, and the frame ends naming them. The real backend keeps the surface in memory and
// sends what changed to an SDL texture of the main window, or, where the GL renderer is a software
// one, straight into the window's own surface; the headless backend keeps the last presented frame
// for tests.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct PresentSurface {
  uint16_t* pixels = nullptr;
  int pitch = 0;  // in pixels
  // The surface holds the last frame presented (same size, not lost): writing only what changed
  // and ending with those rectangles shows the whole new frame.
  bool holdsLastFrame = false;
};

// A rectangle of the frame, in pixels.
struct PresentRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PresentRect&, const PresentRect&) = default;
};

// False when there is nowhere to present (no window), or when the surface was lost: it is then
// made anew and this frame is skipped.
bool BeginPresent(int width, int height, PresentSurface& surface);
// Shows the frame begun by a successful BeginPresent: all of it, or, when the surface held the last
// frame, only the `count` rectangles that changed (each inside the frame).
void EndPresent();
void EndPresent(const PresentRect* rects, int count);
// True when the next BeginPresent of this size will find its surface holding the last frame
// presented (so a frame may write only what changed), as far as can be told before it.
bool PresentHoldsLastFrame(int width, int height);
// Frames shown by EndPresent since the process started, on either backend; may be read from any
// thread (a measuring one).
uint32_t PresentedFrameCount();

// Reads back what the window shows, as width x height 5-6-5 pixels; false when not available.
bool ReadBackPresentedFrame(std::vector<uint16_t>& pixels, int& width, int& height);

// Frees the texture and renderer (before the window goes).
void ReleasePresentation();

namespace headless {
struct PresentedFrame {
  int width = 0;
  int height = 0;
  std::vector<uint16_t> pixels;  // 5-6-5, width per row
  int presentCount = 0;          // frames presented since the last reset
  int skippedCount = 0;          // frames skipped for a lost surface
  std::vector<PresentRect> changed;  // what the last presentation changed (the whole frame, or its rectangles)
};
const PresentedFrame& LastPresentedFrame();
// The next BeginPresent finds its surface lost (as a lost display surface does).
void LoseSurfaceForTests();
namespace presentation {
void ResetForTests();
}  // namespace presentation

bool BeginPresent(int width, int height, PresentSurface& surface);
void EndPresent(const PresentRect* rects, int count);
bool PresentHoldsLastFrame(int width, int height);
}  // namespace headless

}  // namespace platform
