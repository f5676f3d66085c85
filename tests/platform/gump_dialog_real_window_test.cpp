// The gump layer in the real SDL window (on a private Xvfb): a modal box with OK and Cancel and a
// framed text input; the pointer and the keyboard go through SDL's event queue, the window
// procedure and the mouse manager; the text is typed and OK is clicked. Skipped without a display.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "app/main_window.h"
#include "core/view_state.h"
#include "gump/button_callbacks.h"
#include "gump/button_gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/input_control_gump.h"
#include "gump/mouse_manager.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/sdl/sdl_window.h"
#include "platform/window.h"
#include "tests/support/gump_test_services.h"
#include "tests/support/private_display.h"
#include "tests/support/sdl_input.h"

namespace {

// The box: a framed text field, OK (id 1) and Cancel (id 2).
struct OkCancelBox : CGump {
  OkCancelBox() : CGump(170, 140, nullptr, nullptr, 1, 300, 120) {
    FrameBitmap* b = SetFrameBitmap(0, 300, 120);
    for (int i = 0; i < 300 * 120; ++i) b->pixels[i] = 0x2108;
    field = new CFramedInputControlGump(20, 20, this, CInputControlGump::Size{200, 24}, 0, 40, 1, 902, true, false,
                                        false);
    field->AddGump(this);
    ok = new CButtonGump(20, 80, this, CButtonGump::kPush, 0, CallHandleButtonPress, 1150, 1152);
    ok->buttonId = 1;
    ok->reportFlag = 1;
    ok->AddGump(this);
    auto* cancel = new CButtonGump(200, 80, this, CButtonGump::kPush, 0, CallHandleButtonPress, 1150, 1152);
    cancel->buttonId = 2;
    cancel->reportFlag = 1;
    cancel->AddGump(this);
    AddGump(nullptr);
    CGumpManager::Modal() = this;
  }
  void HandleButtonPress(int id) override { answer = id; }
  CFramedInputControlGump* field = nullptr;
  CButtonGump* ok = nullptr;
  int answer = 0;
};

class GumpRealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testenv::UsePrivateDisplay()) GTEST_SKIP() << "no X display";
    platform::SelectBackend(platform::BackendKind::Real);
    if (!platform::InitRealVideo()) GTEST_SKIP() << "SDL video cannot start here";
    platform::ClearMessageQueueForTests();
    ASSERT_TRUE(platform::CreateWindow("Kestra Online", 640, 480));
    platform::SetWindowProc(&MainWndProc);
    CGumpManager::ResetForTests();
    MouseManager::ResetForTests();
    gumptest::InstallGumpTestServices();
    gumptest::ClearArtStore();
    ViewState::ResetForTests();
    gumptest::CreateDefaultBackBuffer(640, 480);
    for (int i = 0; i < 9; ++i)
      gumptest::PutGumpArt(3000 + i, 4, 4, std::vector<uint16_t>(16, static_cast<uint16_t>(0x4210 + i)));
    gumptest::PutGumpArt(1150, 60, 20, std::vector<uint16_t>(1200, 0x7FFF));
    gumptest::PutGumpArt(1152, 60, 20, std::vector<uint16_t>(1200, 0x03E0));
    CGumpManager::startup();
    MouseManager::startup();
  }
  void TearDown() override {
    if (!platform::WindowExists()) return;
    CGumpManager::ResetForTests();
    MouseManager::ResetForTests();
    gumpsvc::Get().ResetForTests();
    gumptest::ClearArtStore();
    ViewState::ResetForTests();
    platform::DestroyWindow();
    platform::ShutdownRealVideo();
    platform::SelectBackend(platform::BackendKind::Headless);
    platform::ClearMessageQueueForTests();
  }

  static void Click(int x, int y) {
    sdlinput::PushMouse(SDL_MOUSEMOTION, x, y);
    sdlinput::PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    sdlinput::PushMouse(SDL_MOUSEBUTTONUP, x, y);
  }
  static void TypeText(const char* text) { sdlinput::PushText(text); }
  // Dispatches what arrives for a while, updating the mouse and gumps and drawing frames.
  static void Pump(int passes = 20) {
    for (int i = 0; i < passes; ++i) {
      platform::Message m;
      while (platform::PeekMessage(m)) platform::DispatchMessage(m);
      MouseManager::Update();
      CGumpManager::Update();
      CGumpManager::DrawAllGumps(ScreenRect{0, 0, 640, 480}, 1);
      platform::SleepMs(5);
    }
  }
};

TEST_F(GumpRealWindowTest, TypeIntoTheFramedFieldAndClickOk) {
  auto* box = new OkCancelBox;
  Pump(3);
  // Behind the modal box nothing is hit; the field takes the focus on its click.
  Click(190 + 10, 160 + 10);
  Pump();
  ASSERT_EQ(CGumpManager::Focus(), box->field);
  TypeText("hello");
  Pump();
  EXPECT_EQ(std::string(box->field->Text()), "hello");
  Click(190 + 5, 220 + 5);
  Pump();
  EXPECT_EQ(box->answer, 1);
  // The frame shows the box over the world and the field's frame.
  const std::vector<uint16_t>& screen = gumptest::DefaultPresents().screen;
  ASSERT_EQ(screen.size(), 640u * 480u);
  EXPECT_EQ(screen[150 * 640 + 180], 0x2108);
  EXPECT_EQ(screen[10 * 640 + 10], 0);
}

}  // namespace
