// The real SDL window on an X display of the test's own (a private Xvfb): created with its title,
// switched to full screen and back, closed through its close event; the idle wait on its events;
// and the whole kept frame in a resized window's new surface. Skipped without a display.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/present.h"
#include "platform/sdl/sdl_window.h"
#include "platform/window.h"
#include "tests/support/private_display.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// A picture whose every pixel differs from black and from its neighbours.
uint16_t PatternPixel(int x, int y) { return static_cast<uint16_t>(0x0821 + (x * 37 + y * 101) % 0xF000); }

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testenv::UsePrivateDisplay()) GTEST_SKIP() << "no X display";
    platform::SelectBackend(platform::BackendKind::Real);
    if (!platform::InitRealVideo()) GTEST_SKIP() << "SDL video cannot start here";
    platform::ClearMessageQueueForTests();
  }
  void TearDown() override {
    platform::ReleasePresentation();
    if (platform::WindowExists()) platform::DestroyWindow();
    platform::ShutdownRealVideo();
    platform::SelectBackend(platform::BackendKind::Headless);
  }
  // Empties the message queue (and SDL's).
  static void Drain() {
    platform::Message m;
    while (platform::PeekMessage(m)) {
    }
  }
  // Pumps SDL until a message of the id arrives (or a second passes).
  bool WaitFor(uint32_t id) {
    for (int i = 0; i < 100; ++i) {
      platform::Message m;
      while (platform::PeekMessage(m))
        if (m.message == id) return true;
      platform::SleepMs(10);
    }
    return false;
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

TEST_F(SdlWindowTest, OpensSwitchesToFullScreenAndBackAndCloses) {
  ASSERT_TRUE(platform::CreateWindow("Kestra Online - \xe9t\xe9", 640, 480));
  ASSERT_NE(platform::sdl::MainSdlWindow(), nullptr);
  EXPECT_EQ(platform::WindowTitle(), "Kestra Online - \xe9t\xe9");
  platform::WindowPoint size = platform::ClientSize();
  EXPECT_EQ(size.x, 640);
  EXPECT_EQ(size.y, 480);

  ASSERT_TRUE(platform::EnterFullScreen(640, 480));
  EXPECT_TRUE(platform::IsFullScreen());
  platform::LeaveFullScreen();
  EXPECT_FALSE(platform::IsFullScreen());

  platform::SetClientSize(804, 604);
  EXPECT_TRUE(WaitFor(platform::WM_SIZE));

  platform::SetClipboardText("pasted \xe9");
  EXPECT_EQ(platform::GetClipboardText().value_or(""), "pasted \xe9");

  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.windowID = SDL_GetWindowID(platform::sdl::MainSdlWindow());
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&close);
  EXPECT_TRUE(WaitFor(platform::WM_CLOSE));
  platform::DestroyWindow();
  EXPECT_EQ(platform::sdl::MainSdlWindow(), nullptr);
}

// The main loop's idle wait sleeps in SDL's event wait. A message posted from another thread (as the
// cursor timer posts its presentation request) ends it, and so does a native event already waiting;
// once both are taken, a wait with nothing coming lasts its time.
TEST_F(SdlWindowTest, TheIdleWaitEndsForAPostedMessageOrAnEventAndOtherwiseSleeps) {
  ASSERT_TRUE(platform::CreateWindow("Kestra Online", 640, 480));
  Drain();
  constexpr uint32_t kPosted = platform::WM_USER + 1;
  std::thread poster([] {
    platform::SleepMs(50);
    platform::PostMessage(platform::Message{kPosted, 0, 0});
  });
  uint32_t start = platform::SystemTickCount();
  platform::WaitForMessage(30000);
  poster.join();
  EXPECT_LT(platform::SystemTickCount() - start, 10000u) << "the post woke the wait";
  EXPECT_TRUE(WaitFor(kPosted));

  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.windowID = SDL_GetWindowID(platform::sdl::MainSdlWindow());
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&close);
  start = platform::SystemTickCount();
  platform::WaitForMessage(30000);
  EXPECT_LT(platform::SystemTickCount() - start, 10000u) << "a pending event ends the wait at once";
  EXPECT_TRUE(WaitFor(platform::WM_CLOSE));

  // Where no private display could start, other windows on the shared one may still wake the wait
  // now and then: one quiet wait of 25 lasting, or waits that return no more often than every
  // 20 ms, show that it sleeps (a wait that returned at once would come back thousands of times).
  bool slept = false;
  int waits = 0;
  const uint32_t began = platform::SystemTickCount();
  for (; waits < 25 && !slept; ++waits) {
    Drain();
    start = platform::SystemTickCount();
    platform::WaitForMessage(200);
    slept = platform::SystemTickCount() - start >= 150;
  }
  const uint32_t spent = platform::SystemTickCount() - began;
  EXPECT_TRUE(slept || spent >= static_cast<uint32_t>(waits) * 20u)
      << "with nothing coming the wait does not return at once: " << waits << " waits in " << spent << " ms";
  platform::DestroyWindow();
}

// Presenting straight into the window's surface: after the window was resized (and back), its
// surface is a new one that holds nothing yet. The kept frame must reach it whole, both when the
// frame is read back before anything changed and when the next present sends only a changed
// rectangle.
TEST_F(SdlWindowTest, ANewWindowSurfaceGetsTheWholeKeptFrame) {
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
