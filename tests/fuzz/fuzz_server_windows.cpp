// The server-described windows, item menus and text queries as the packets open them (0xB0, 0x7C,
// 0xAB and the close command 0xBF 4), each then clicked, dragged, typed into, ticked and painted.
// Input: records of a selector byte, a 16-bit length and that many payload bytes; selectors 0 to
// 3 send a packet (the payload follows its id, cut or short as it comes), the others are steps.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gump/gump_manager.h"
#include "gump/gump_render_services.h"
#include "gump/gump_services.h"
#include "gump/html_box.h"
#include "gump/mouse_manager.h"
#include "net/network.h"
#include "tests/fuzz/fuzz_window_setup.h"
#include "tests/fuzz/fuzz_window_steps.h"

namespace {

using namespace fuzzwindows;

constexpr uint8_t kPackets[] = {0xB0, 0x7C, 0xAB, 0xBF};

void OwnHooks() {
  gumpsvc::Services& s = gumpsvc::Get();
  s.getArt = &gumprender::StaticArt;
  s.calcInfo = &gumprender::CalcInfo;
  s.calcInfoWrap = &gumprender::CalcInfoWrap;
  s.drawString = &gumprender::DrawString;
  s.drawStringWrap = &gumprender::DrawStringWrap;
  s.keyDown = [](int) { return false; };
  s.targetingActive = [] { return false; };
  HtmlBoxHooks& h = HtmlBoxActions();
  h.openWebPage = [](const std::string&) {};
  h.askPageServer = [](const std::u16string&) {};
  h.targetPageCustomer = [] {};
  NetEnsureGameSocket();
}

// The close command keeps its sub-command; everything else is the fuzzer's.
void Send(uint8_t id, const uint8_t* payload, std::size_t n) {
  if (id == 0xBF)
    Dispatch(id, payload, n, {0, 4});
  else
    Dispatch(id, payload, n);
}

void Step(uint8_t selector, const uint8_t* p, std::size_t n) {
  const int x = n > 0 ? p[0] * 3 : 100, y = n > 1 ? p[1] * 2 : 100;
  switch (selector % 9) {
    case 0:
      Tick();
      MouseManager::Update();
      break;
    case 1: PaintWindows(); break;
    case 2:
      MouseManager::OnMouseMove(x, y);
      MouseManager::SetMousePos(x, y);
      MouseManager::OnLButtonDown(x, y);
      break;
    case 3:
      MouseManager::OnMouseMove(x, y);
      MouseManager::SetMousePos(x, y);
      MouseManager::OnLButtonUp(x, y);
      break;
    case 4:
      MouseManager::OnRButtonDown(x, y);
      MouseManager::OnRButtonUp(x, y);
      break;
    case 5:
      // Keys reach the focus as the window procedure gives them (editing keys as 0xE000 + code).
      for (std::size_t i = 0; i + 1 < n; i += 2)
        if (CGump* f = CGumpManager::Focus()) f->HandleKey(p[i] << 8 | p[i + 1]);
      break;
    case 6:
      Now() += 600;
      MouseManager::Update();
      break;
    case 7: CGumpManager::CloseDisposableGumps(); break;
    default:
      MouseManager::OnMouseMove(x, y);
      MouseManager::SetMousePos(x, y);
      MouseManager::Update();
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  SetUpOnce(&OwnHooks);
  CGumpManager::ResetForTests();
  ForEachRecord<2>(data, size, [](uint8_t selector, const uint8_t* payload, std::size_t n) {
    if (selector < sizeof kPackets)
      Send(kPackets[selector], payload, n);
    else
      Step(selector, payload, n);
  });
  EndRun();
  return 0;
}
