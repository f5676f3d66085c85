// The frame: the world pass and presentation, the death fade, and the first windows.
#include "app/frame.h"
#include "app/wiring.h"
#include "core/file_manager.h"
#include "gump/gump_manager.h"
#include "net/game_sock.h"
#include "net/network.h"
#include "platform/headless/headless.h"
#include "tests/render/render_fixture.h"
#include "tests/support/program_folder.h"
#include "tools/sampledata/lib/installation.h"
#include "windows/bark_gump.h"

namespace {
using rendertest::RenderTest;

class Frame : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    CreateBackBuffer(640, 480);
    saved_ = NetMainConnection();
    NetSetMainConnection(&sock);
  }
  void TearDown() override {
    NetSetMainConnection(saved_);
    InstallProgramWiring();
    RenderTest::TearDown();
  }
  CGameSock sock;
  CGameSock* saved_ = nullptr;
};

TEST_F(Frame, DrawsTheDirtyWorldAndPresents) {
  int painted = 0;
  WorldPass().paintWorldRect = [&](const ScreenRect& s, const ScreenRect&) {
    ++painted;
    const DrawTarget& t = CurrentDrawTarget();
    for (int y = s.top; y < s.bottom; ++y)
      for (int x = s.left; x < s.right; ++x) *t.At(x, y) = 0x001F;
  };
  RenderFrame();
  EXPECT_EQ(painted, 1) << "the full redraw of the new buffer";
  EXPECT_EQ(TheDirtyRectList().count, 0);
  const auto& f = platform::headless::LastPresentedFrame();
  EXPECT_EQ(f.presentCount, 1);
  EXPECT_EQ(f.pixels[0], 0x001F);
  RenderFrame();
  EXPECT_EQ(painted, 1) << "nothing dirty";
  EXPECT_EQ(f.presentCount, 2) << "presented every frame";
}

TEST_F(Frame, TheFirstWindowsMakeTheBackBufferWhenNoSizeCame) {
  DeleteBackBuffer();
  CreateMainGumps();
  ASSERT_TRUE(TheBackBuffer().Exists());
  EXPECT_EQ(TheBackBuffer().width, std::max(MainClientSize().width, GetScreenWidth()));
  EXPECT_TRUE(TheDirtyRectList().fullRedraw) << "a new buffer is redrawn whole";
}

TEST_F(Frame, NothingWithoutTheServerConnection) {
  NetSetMainConnection(nullptr);
  RenderFrame();
  EXPECT_EQ(platform::headless::LastPresentedFrame().presentCount, 0);
}

TEST_F(Frame, DeathFadeRunsThirtyOneFramesThenAsksTheServer) {
  int barks = 0, choices = 0, barkFrame = 0, choiceFrame = 0;
  int frame = 0;
  TheFrameHooks().showDeathBark = [&] { ++barks, barkFrame = frame; };
  TheFrameHooks().sendDeathChoice = [&] { ++choices, choiceFrame = frame; };
  RenderFrame();  // the world first
  BackBuffer& bb = TheBackBuffer();
  std::fill(bb.pixels.begin(), bb.pixels.end(), uint16_t{0x7FFF});
  bb.SetRingOffset(5000);
  DeathFadeCounter() = 1;
  for (frame = 1; frame <= 31; ++frame) {
    RenderFrame();
    if (frame < 31) {
      DirtyRect(ScreenRect{0, 0, 10, 10});
      EXPECT_EQ(TheDirtyRectList().count, 0) << "damage is ignored during the fade";
    }
  }
  EXPECT_EQ(barks, 1);
  EXPECT_EQ(barkFrame, 15);
  EXPECT_EQ(choices, 1);
  EXPECT_EQ(choiceFrame, 31);
  EXPECT_EQ(DeathFadeCounter(), 0);
  EXPECT_TRUE(TheDirtyRectList().fullRedraw);
}

TEST_F(Frame, WithTheProgramsAnswersTheFadeShowsTheDeadBarkAndSendsTheChoice) {
  RenderFrame();
  DeathFadeCounter() = 1;
  for (int frame = 1; frame <= 31; ++frame) RenderFrame();
  const CBarkGump* bark = nullptr;
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (g->IsBarkGump()) bark = static_cast<const CBarkGump*>(g);
  ASSERT_NE(bark, nullptr);
  EXPECT_EQ(bark->text, "You are dead.");
  EXPECT_EQ(bark->owner, nullptr);
  EXPECT_EQ(bark->x, GetScreenWidth() / 2 - bark->width / 2);
  EXPECT_EQ(bark->y, GetScreenHeight() / 2 - bark->height / 2);
  ASSERT_EQ(sock.OutputCount(), 2u);
  EXPECT_EQ(sock.OutputBytes()[0], 0x2C);
  EXPECT_EQ(sock.OutputBytes()[1], 2);
  CGumpManager::CloseAllGumps();
}

TEST_F(Frame, FadeDarkensTheScreenInRingAddressing) {
  BackBuffer& bb = TheBackBuffer();
  std::fill(bb.pixels.begin(), bb.pixels.end(), uint16_t{0x0421});
  bb.SetRingOffset(bb.Size() - 100);  // the first row crosses the buffer's end
  DeathFadeCounter() = 1;
  RenderFrame();
  for (uint16_t p : bb.pixels) ASSERT_EQ(p, 0);
}

}  // namespace
