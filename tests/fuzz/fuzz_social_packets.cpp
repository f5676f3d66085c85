// The social windows' outside input on a live world: the chat commands and lines (0xB2, 0xB3), the
// GM page queue (0xC3, 0xCB), the extended command (0xBF, the party among it) and the messenger's
// messages ("/s", "/r", "/b", "/i", "/m", "/e", "/h" ...), with the windows they open painted,
// clicked, ticked and their buttons pressed in between. Input: records of a selector byte, a length
// byte and that many payload bytes; a selector names a packet (the payload follows its id), a
// messenger message (the payload as UTF-16 units, low byte first) or a step.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gump/gump_manager.h"
#include "gump/mouse_manager.h"
#include "net/gm_page_record.h"
#include "net/gms_socket.h"
#include "net/message_store.h"
#include "net/messenger_services.h"
#include "social/chat_gump.h"
#include "social/gm_chat_gump.h"
#include "social/mail_windows.h"
#include "social/message_list_view.h"
#include "social/messenger_answers.h"
#include "social/window_openers.h"
#include "tests/fuzz/fuzz_window_setup.h"
#include "tests/fuzz/fuzz_window_steps.h"
#include "windows/system_message_sink.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/party.h"
#include "world/player_object.h"

namespace {

using namespace fuzzwindows;

constexpr uint8_t kPackets[] = {0xB2, 0xB3, 0xC3, 0xCB, 0xBF};
constexpr uint8_t kMessengerSelector = 5;
constexpr uint32_t kPlayer = 1;

void OwnHooks() {
  SystemMessages().deliver = [](int, int, const char*) {};
  SystemMessages().deliverUnicode = [](int, int, const char16_t* text, const char*) {
    if (!text) __builtin_trap();
  };
  // The messenger link reaches the social windows, as in the program.
  InstallMessengerAnswers(MessengerWindows());
}

void MakeWorld() {
  CGumpManager::ResetForTests();
  CObjectManager::ResetForTests();
  auto* player = new CPlayerMobile(kPlayer, 400, 0);
  player->PlaceInWorld(1000, 1000, 0);
  (new CMobile(0xF10, 400, 0))->PlaceInWorld(1001, 1000, 0);
  if (!g_GMSSock) g_GMSSock = new CGMSSock;
}


void Messenger(const uint8_t* p, std::size_t n) {
  std::u16string message;
  for (std::size_t i = 0; i + 1 < n; i += 2) message.push_back(static_cast<char16_t>(p[i] | p[i + 1] << 8));
  if (!message.empty()) GMMessengerHandleMessage(message);
}

// Presses a button of one of the open social windows.
void PressButton(uint8_t which, uint8_t id) {
  CGump* windows[] = {TheChatGump(), TheGMChatGump(), TheMessageList(), TheReader(), TheComposer(), TheAddressBook()};
  if (CGump* w = windows[which % 6]) w->HandleButtonPress(id % 64);
}

void Step(uint8_t selector, const uint8_t* p, std::size_t n) {
  if (selector == kMessengerSelector) return Messenger(p, n);
  const int x = n > 0 ? p[0] * 3 : 100, y = n > 1 ? p[1] * 2 : 100;
  if (PaintOrPress(selector % 8, x, y)) return;
  switch (selector % 8) {
    case 0:
      Tick();
      MouseManager::Update();
      break;
    case 5: PressButton(n ? p[0] : 0, n > 1 ? p[1] : 0); break;
    case 6: OpenMessageList(); break;
    default:
      if (CGump* f = CGumpManager::Focus()) f->HandleKey(n ? p[0] : 13);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  SetUpOnce(&OwnHooks);
  MakeWorld();
  PacketsAndSteps(data, size, kPackets, &Step);
  EndRun();
  message_store::ResetForTests();
  gm_page_record::ResetForTests();
  ResetPartyState();
  if (g_GMSSock && g_GMSSock->SendCount() > CGMSSock::kBufferSize) __builtin_trap();
  gms_link::ResetForTests();
  return 0;
}
