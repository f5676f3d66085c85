// Presenting in the real SDL window on a private Xvfb: the frame read back from the
// window equals the back buffer unrolled and in 5-6-5. Skipped without a display.
#include <cstdlib>

#include "platform/backend.h"
#include "platform/present.h"
#include "platform/window.h"
#include "tests/render/real_window.h"
#include "tests/render/render_fixture.h"

namespace {
using rendertest::RenderTest;

class RealWindowPresent : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    std::string skip;
    if (!window_.Start(skip)) GTEST_SKIP() << skip;
  }
  void TearDown() override {
    window_.Stop();
    RenderTest::TearDown();
  }
  rendertest::RealWindowSession window_;
};

TEST_F(RealWindowPresent, ReadBackEqualsTheBackBuffer) {
  ASSERT_TRUE(platform::CreateWindow("Kestra Online", 640, 480));
  for (bool use565 : {false, true}) {
    SetUse565(use565);
    CreateBackBuffer(640, 480);
    BackBuffer& bb = TheBackBuffer();
    for (size_t i = 0; i < bb.pixels.size(); ++i)
      bb.pixels[i] = static_cast<uint16_t>(((i % 640) * 37 + (i / 640) * 11) & 0x7FFF);
    bb.SetRingOffset(640 * 123 + 77);
    PresentBackBuffer();
    std::vector<uint16_t> shown;
    int w = 0, h = 0;
    ASSERT_TRUE(platform::ReadBackPresentedFrame(shown, w, h));
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    std::vector<uint16_t> want(640 * 480);
    UnrollRing(bb, bb.ringOffset, want.data(), 640, !use565);
    int wrong = 0;
    for (size_t i = 0; i < want.size(); ++i) wrong += shown[i] != want[i];
    EXPECT_EQ(wrong, 0) << "use565 " << use565 << ", first pixel " << std::hex << shown[0] << " wanted " << want[0];
  }
}

// Changes after the first picture reach the window (only what changed is sent), and the window
// shows the whole new picture.
void ExpectChangedPixelsReachTheWindow() {
  ASSERT_TRUE(platform::CreateWindow("Kestra Online", 640, 480));
  CreateBackBuffer(640, 480);
  BackBuffer& bb = TheBackBuffer();
  for (size_t i = 0; i < bb.pixels.size(); ++i) bb.pixels[i] = static_cast<uint16_t>((i * 2654435761u) >> 17);
  bb.SetRingOffset(640 * 7 + 3);
  ASSERT_TRUE(PresentBackBuffer());
  std::vector<uint16_t> shown, want(640 * 480);
  int w = 0, h = 0;
  for (int step = 0; step < 3; ++step) {
    for (int i = 0; i < 50; ++i) bb.pixels[static_cast<size_t>((step * 7919 + i * 104729) % bb.Size())] ^= 0x1234;
    for (int y = 100; y < 140; ++y)
      for (int x = 200 + step; x < 260; ++x) bb.pixels[static_cast<size_t>(bb.PositionOf(y * 640 + x))] = 0x7C00;
    MarkScreenWritten();
    ASSERT_TRUE(PresentBackBuffer());
    ASSERT_TRUE(platform::ReadBackPresentedFrame(shown, w, h));
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    UnrollRing(bb, bb.ringOffset, want.data(), 640, true);
    int wrong = 0;
    for (size_t i = 0; i < want.size(); ++i) wrong += shown[i] != want[i];
    EXPECT_EQ(wrong, 0) << "step " << step;
  }
}

// Straight into the window where the renderer draws on the processor (Xvfb's GL is a software one),
// else through a renderer's texture.
TEST_F(RealWindowPresent, ChangedPixelsReachTheWindow) { ExpectChangedPixelsReachTheWindow(); }

// Through a renderer the user named: the changed rectangles go to its texture.
TEST_F(RealWindowPresent, ChangedPixelsReachTheWindowThroughANamedRenderer) {
  setenv("SDL_RENDER_DRIVER", "software", 1);
  ExpectChangedPixelsReachTheWindow();
  unsetenv("SDL_RENDER_DRIVER");
}

}  // namespace
