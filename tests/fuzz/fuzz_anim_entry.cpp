// Animation entries from "anim.mul": reading, placing, drawing (mirrored, hued, partially hued,
// darkened), the shadow and the hit test never leave the entry or the target.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "render/anim_frames.h"
#include "render/draw_target.h"

// Parses the input as one animation entry, then sends each frame it finds through placement,
// drawing, shadow and hit test, both plain and mirrored, on a 96 by 80 target.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<uint16_t> pixels(96 * 80);
  SetDrawTarget(pixels.data(), 96, 80);
  const AnimEntry entry = ReadAnimEntry(std::span<const uint8_t>(data, size));
  // Asks for one index past the end when the count is below 6: a count of 3 tries 0 to 3. Larger
  // counts stop after six frames, and an invalid entry is still asked for frame 0.
  const uint32_t frames = entry.Valid() ? (entry.frameCount < 6 ? entry.frameCount + 1 : 6) : 1;
  static const uint16_t kHueWords[] = {0, 7, 0x8007, 0x4007, 0xC007, 0x3FFF, 0x8000};
  for (uint32_t i = 0; i < frames; ++i) {
    AnimFrame f;
    if (ReadAnimFrame(entry, i, f) != FrameFind::Found) continue;
    for (int m = 0; m < 2; ++m) {
      const bool mirrored = m == 1;
      (void)PlaceAnimFrame(f, mirrored, 48, 60);
      // This clip reaches outside the target, while the next call uses a smaller one with the
      // frame placed near a corner.
      DrawAnimFrame(mirrored, kHueWords[(i + m) % 7], 48, 60, ScreenRect{-10, -10, 200, 200}, entry.Palette(), f);
      DrawAnimFrame(mirrored, kHueWords[(i + m + 3) % 7], 5, 75, ScreenRect{10, 10, 40, 30}, entry.Palette(), f);
      DrawAnimFrameShadow(mirrored, 48, 60, ScreenRect{0, 0, 96, 80}, f);
      for (int y = 0; y < 80; y += 7)
        for (int x = 0; x < 96; x += 5) (void)AnimFrameHitTest(x, y, mirrored, 48, 60, f);
    }
  }
  return 0;
}
