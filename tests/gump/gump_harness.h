#pragma once
// The headless gump harness: the real window and mouse managers over an in-memory back buffer and
// gump art, a hue table of known colours, the view state of a screen of the given size, an
// injected clock and double-click time, scripted mouse and keys, recorded packets and system
// messages, and the presented frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config.h"
#include "core/view_state.h"
#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/minimized_grid.h"
#include "gump/mouse_manager.h"
#include "render/graphic_manager.h"
#include "render/hue_manager.h"
#include "tests/render/render_fixture.h"
#include "tests/support/gump_test_services.h"

namespace gumptest {

struct Harness {
  uint32_t now = 100000;
  uint32_t doubleClick = 500;
  std::vector<std::vector<uint8_t>> packets;
  std::vector<std::string> systemMessages;
  int logouts = 0;
  int randomCalls = 0;

  void Install(int width = 640, int height = 480) {
    CGumpManager::ResetForTests();
    MouseManager::ResetForTests();
    MinimizedGrid::ResetForTests();
    InstallGumpTestServices();
    ClearArtStore();
    CreateDefaultBackBuffer(width, height);
    ViewState::ResetForTests();
    ViewState::Instance().client = {width, height};
    SetScreenSize(width, height);
    rendertest::FillTestHues();
    gumpsvc::Services& s = gumpsvc::Get();
    s.tickCount = [this] { return now; };
    s.doubleClickTime = [this] { return doubleClick; };
    s.sendPacket = [this](const std::vector<uint8_t>& p) { packets.push_back(p); };
    s.systemMessage = [this](int, int, const std::string& t) { systemMessages.push_back(t); };
    s.logoutToLoginScreen = [this] { ++logouts; };
    CGumpManager::startup();
    MouseManager::startup();
  }
  void Uninstall() {
    CGumpManager::ResetForTests();
    MouseManager::ResetForTests();
    MinimizedGrid::ResetForTests();
    gumpsvc::Get().ResetForTests();
    ClearArtStore();
    ViewState::ResetForTests();
    HueManager::ResetForTests();
  }

  // A solid gump art of one colour (0 makes it all transparent).
  static void SolidArt(int id, int w, int h, uint16_t colour) {
    PutGumpArt(id, w, h, std::vector<uint16_t>(static_cast<std::size_t>(w * h), colour));
  }

  // Mouse, in screen coordinates; the move is seen at the next update.
  void Move(int x, int y) {
    MouseManager::OnMouseMove(x, y);
    MouseManager::SetMousePos(x, y);
  }
  void Press(int x, int y) { MouseManager::OnLButtonDown(x, y); }
  void Release(int x, int y) { MouseManager::OnLButtonUp(x, y); }
  void Click(int x, int y) {
    Press(x, y);
    Release(x, y);
  }
  void RPress(int x, int y) { MouseManager::OnRButtonDown(x, y); }
  void RRelease(int x, int y) { MouseManager::OnRButtonUp(x, y); }
  // One 33 ms update of the mouse and the gumps.
  void Tick(uint32_t ms = 33) {
    now += ms;
    MouseManager::Update();
    CGumpManager::Update();
  }
  // A key to the focused gump, as the window procedure sends it.
  static void Key(int key) {
    if (CGump* f = CGumpManager::Focus()) f->HandleKey(key);
  }
  static void Type(const std::string& text) {
    for (unsigned char c : text) Key(c);
  }
  // Draws and presents a frame; the presented screen is returned (5-5-5, unrolled).
  static const std::vector<uint16_t>& Frame() {
    const gumpsvc::BackBufferView v = gumpsvc::Get().backBuffer();
    CGumpManager::DrawAllGumps(ScreenRect{0, 0, v.width, v.height}, 1);
    return DefaultPresents().screen;
  }
  static uint16_t Presented(int x, int y) {
    return DefaultPresents().screen[static_cast<std::size_t>(y) * gumpsvc::Get().backBuffer().width + x];
  }
};

class GumpTest : public ::testing::Test {
 protected:
  void SetUp() override { h.Install(); }
  void TearDown() override { h.Uninstall(); }
  Harness h;
};

// A plain top-level window of a size, with one opaque bitmap of a colour.
inline CGump* NewWindow(int x, int y, int w, int hgt, uint16_t colour = 0) {
  auto* g = new CGump(x, y, nullptr, nullptr, 1, w, hgt);
  if (colour) {
    FrameBitmap* b = g->SetFrameBitmap(0, w, hgt);
    for (int i = 0; i < w * hgt; ++i) b->pixels[i] = colour;
  }
  g->AddGump(nullptr);
  return g;
}

}  // namespace gumptest
