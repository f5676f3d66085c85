// The server-described windows, item menus and text queries as the packets open them (0xB0, 0x7C,
// 0xAB and the close command 0xBF 4), each then clicked, dragged, typed into, ticked and painted.
// Input: records of a selector byte, a 16-bit length and that many payload bytes; selectors 0 to
// 3 send a packet (the payload follows its id, cut or short as it comes), the others are steps.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/html_box.h"
#include "gump/mouse_manager.h"
#include "handlers/packet_handlers.h"
#include "net/dispatch_table.h"
#include "net/network.h"
#include "net/packet_lengths.h"
#include "render/unicode_font.h"
#include "tests/fuzz/fuzz_sample_art.h"
#include "world/world_actions.h"

namespace {

constexpr uint8_t kPackets[] = {0xB0, 0x7C, 0xAB, 0xBF};

uint32_t g_now = 100000;

void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  fuzzart::ServeSampleArt();
  gumpsvc::Services& s = gumpsvc::Get();
  s.getArt = &gumprender::StaticArt;
  s.calcInfo = &gumprender::CalcInfo;
  s.calcInfoWrap = &gumprender::CalcInfoWrap;
  s.drawString = &gumprender::DrawString;
  s.drawStringWrap = &gumprender::DrawStringWrap;
  s.tickCount = [] { return g_now; };
  s.doubleClickTime = [] { return uint32_t{500}; };
  s.keyDown = [](int) { return false; };
  s.targetingActive = [] { return false; };
  WorldActions().sendPacket = [](const std::vector<uint8_t>&) {};
  HtmlBoxHooks& h = HtmlBoxActions();
  h.openWebPage = [](const std::string&) {};
  h.askPageServer = [](const std::u16string&) {};
  h.targetPageCustomer = [] {};
  InstallPacketHandlers();
  NetEnsureGameSocket();
}

void Dispatch(uint8_t id, const uint8_t* payload, std::size_t n) {
  std::vector<uint8_t> packet{id};
  if (PacketIsVariable(id)) {
    const std::size_t total = n + 3 > 0xFFFF ? 0xFFFF : n + 3;
    packet.push_back(static_cast<uint8_t>(total >> 8));
    packet.push_back(static_cast<uint8_t>(total));
  }
  // The close command keeps its sub-command; everything else is the fuzzer's.
  if (id == 0xBF) packet.insert(packet.end(), {0, 4});
  packet.insert(packet.end(), payload, payload + std::min<std::size_t>(n, 0xFFFF - packet.size()));
  if (PacketHandler handler = PacketHandlerFor(id)) handler(PacketBytes(packet.data(), packet.size()));
}

void PaintWindows() {
  for (CGump* g = CGumpManager::Head(); g; g = g->next) g->Draw(ScreenRect{0, 0, 640, 480});
}

void Step(uint8_t selector, const uint8_t* p, std::size_t n) {
  const int x = n > 0 ? p[0] * 3 : 100, y = n > 1 ? p[1] * 2 : 100;
  switch (selector % 9) {
    case 0:
      g_now += 40;
      CGumpManager::Update();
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
      g_now += 600;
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
  SetUpOnce();
  CGumpManager::ResetForTests();
  std::size_t at = 0;
  while (at + 3 <= size) {
    const uint8_t selector = data[at];
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(data[at + 1]) << 8 | data[at + 2], size - at - 3);
    const uint8_t* payload = data + at + 3;
    at += 3 + n;
    if (selector < sizeof kPackets)
      Dispatch(kPackets[selector], payload, n);
    else
      Step(selector, payload, n);
  }
  PaintWindows();
  CGumpManager::CloseAllGumps();
  MouseManager::ResetForTests();
  return 0;
}
