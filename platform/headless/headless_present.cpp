// The headless backend's presentation: frames go into memory, where tests read them back. The
// record is the surface itself, so a frame that names its changed rectangles changes only those.
#include "platform/present.h"

namespace platform::headless {
namespace {
struct State {
  PresentedFrame last;
  bool holds = false;  // the record holds the last frame presented, at its size
  bool lost = false;
  bool begun = false;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

const PresentedFrame& LastPresentedFrame() { return S().last; }
void LoseSurfaceForTests() { S().lost = true; }
void presentation::ResetForTests() { S() = State{}; }

bool BeginPresent(int width, int height, PresentSurface& surface) {
  State& s = S();
  if (width <= 0 || height <= 0) return false;
  if (s.lost) {
    // The surface is made anew; this frame is skipped.
    s.lost = false;
    s.holds = false;
    ++s.last.skippedCount;
    return false;
  }
  if (s.last.width != width || s.last.height != height ||
      s.last.pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    s.last.width = width;
    s.last.height = height;
    s.last.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    s.holds = false;
  }
  surface.pixels = s.last.pixels.data();
  surface.pitch = width;
  surface.holdsLastFrame = s.holds;
  s.begun = true;
  return true;
}

bool PresentHoldsLastFrame(int width, int height) {
  const State& s = S();
  return s.holds && !s.lost && s.last.width == width && s.last.height == height;
}

void EndPresent(const PresentRect* rects, int count) {
  State& s = S();
  if (!s.begun) return;
  s.begun = false;
  s.last.changed.clear();
  if (rects && count > 0 && s.holds)
    s.last.changed.assign(rects, rects + count);
  else
    s.last.changed.push_back(PresentRect{0, 0, s.last.width, s.last.height});
  s.holds = true;
  ++s.last.presentCount;
}

}  // namespace platform::headless
