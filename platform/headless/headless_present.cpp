// The headless backend's presentation: frames go into memory, where tests read them back.
#include "platform/present.h"

namespace platform::headless {
namespace {
struct State {
  PresentedFrame last;
  std::vector<uint16_t> surface;
  int width = 0;
  int height = 0;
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
    s.surface.clear();
    ++s.last.skippedCount;
    return false;
  }
  if (s.width != width || s.height != height || s.surface.empty()) {
    s.width = width;
    s.height = height;
    s.surface.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  }
  surface.pixels = s.surface.data();
  surface.pitch = width;
  s.begun = true;
  return true;
}

void EndPresent() {
  State& s = S();
  if (!s.begun) return;
  s.begun = false;
  s.last.width = s.width;
  s.last.height = s.height;
  // The frame moves into the record; the next one is unrolled in full over the surface taken back.
  s.last.pixels.swap(s.surface);
  if (s.surface.size() != s.last.pixels.size()) s.surface.assign(s.last.pixels.size(), 0);
  ++s.last.presentCount;
}

}  // namespace platform::headless
