// Presenting straight into the real SDL window's surface on a private Xvfb: after the window was
// resized (and back), its surface is a new one that holds nothing yet. The kept frame must reach
// it whole, both when the frame is read back before anything changed and when the next present
// sends only a changed rectangle. Skipped without a display.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/present.h"
#include "platform/window.h"
#include "tests/support/private_display.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// A picture whose every pixel differs from black and from its neighbours.
uint16_t PatternPixel(int x, int y) { return static_cast<uint16_t>(0x0821 + (x * 37 + y * 101) % 0xF000); }

class SdlPresentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testenv::UsePrivateDisplay()) GTEST_SKIP() << "no X display";
    platform::SelectBackend(platform::BackendKind::Real);
    if (!platform::InitRealVideo()) GTEST_SKIP() << "SDL video cannot start here";
    platform::ClearMessageQueueForTests();
  }
  void TearDown() override {
    platform::ReleasePresentation();
    platform::DestroyWindow();
    platform::ShutdownRealVideo();
    platform::SelectBackend(platform::BackendKind::Headless);
  }
  // Pumps the window's events until it reports the client size w x h (or two seconds pass).
  static bool WaitForSize(int w, int h) {
    for (int i = 0; i < 200; ++i) {
      platform::Message m;
      while (platform::PeekMessage(m))
        if (m.message == platform::WM_SIZE && platform::PointParamX(m.lParam) == w &&
            platform::PointParamY(m.lParam) == h)
          return true;
      platform::SleepMs(10);
    }
    return false;
  }
  static void PresentPattern() {
    platform::PresentSurface s;
    ASSERT_TRUE(platform::BeginPresent(kWidth, kHeight, s));
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) s.pixels[y * s.pitch + x] = PatternPixel(x, y);
    platform::EndPresent();
  }
  // The window's pixels equal the pattern, but for `changed` at (cx, cy).
  static void ExpectShown(int cx, int cy, uint16_t changed, const char* when) {
    std::vector<uint16_t> shown;
    int w = 0, h = 0;
    ASSERT_TRUE(platform::ReadBackPresentedFrame(shown, w, h)) << when;
    ASSERT_EQ(w, kWidth) << when;
    ASSERT_EQ(h, kHeight) << when;
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const uint16_t want = x == cx && y == cy ? changed : PatternPixel(x, y);
        if (shown[static_cast<size_t>(y) * kWidth + x] != want) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << when;
  }
  static void ResizeAwayAndBack() {
    platform::SetClientSize(kWidth + 80, kHeight + 60);
    ASSERT_TRUE(WaitForSize(kWidth + 80, kHeight + 60));
    platform::SetClientSize(kWidth, kHeight);
    ASSERT_TRUE(WaitForSize(kWidth, kHeight));
  }
};

TEST_F(SdlPresentTest, ANewWindowSurfaceGetsTheWholeKeptFrame) {
  ASSERT_TRUE(platform::CreateWindow("Kestra Online", kWidth, kHeight));
  PresentPattern();
  ExpectShown(-1, -1, 0, "first present");

  // Read back before anything was presented into the new surface.
  ResizeAwayAndBack();
  ExpectShown(-1, -1, 0, "read back after a resize");

  // Only one pixel changed: the present sends its rectangle, and the new surface still shows all.
  ResizeAwayAndBack();
  platform::PresentSurface s;
  ASSERT_TRUE(platform::BeginPresent(kWidth, kHeight, s));
  ASSERT_TRUE(s.holdsLastFrame);
  const uint16_t changed = static_cast<uint16_t>(~PatternPixel(17, 9));
  s.pixels[9 * s.pitch + 17] = changed;
  const platform::PresentRect r{17, 9, 1, 1};
  platform::EndPresent(&r, 1);
  ExpectShown(17, 9, changed, "one rectangle presented after a resize");
}

}  // namespace
