// The real SDL window on an X display of the test's own (a private Xvfb): created with its title,
// switched to full screen and back, closed through its close event, and the idle wait on its
// events; skipped without a display.
#include <gtest/gtest.h>

#include <SDL.h>

#include <thread>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/sdl/sdl_window.h"
#include "platform/window.h"
#include "tests/support/private_display.h"

namespace {

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testenv::UsePrivateDisplay()) GTEST_SKIP() << "no X display";
    platform::SelectBackend(platform::BackendKind::Real);
    if (!platform::InitRealVideo()) GTEST_SKIP() << "SDL video cannot start here";
    platform::ClearMessageQueueForTests();
  }
  void TearDown() override {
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

}  // namespace
