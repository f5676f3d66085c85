#include "social/window_openers.h"

#include "core/ks_report.h"
#include "social/chat_gump.h"
#include "social/party_gump.h"

namespace {

// The windows are built piece by piece; until one exists its opener says so once.
void NotYet(const char* what) {
  static int said = 0;
  if (said++ < 8) KSReport::warning("%s: the window is not part of the program yet.\n", what);
}

}  // namespace

bool RaiseChatWindow() {
  ChatGump* chat = TheChatGump();
  if (!chat) return false;
  chat->BringToFront();
  chat->ClampToScreen();
  return true;
}

CGump* OpenPartyGump() {
  if (PartyGump* open = ThePartyGump()) {
    open->BringToFront();
    open->ClampToScreen();
    return open;
  }
  auto* g = new PartyGump;
  g->AddGump(nullptr);
  return g;
}

CGump* OpenPartyChat() {
  NotYet("OpenPartyChat");
  return nullptr;
}

void OpenGMChat() { NotYet("OpenGMChat"); }
void OpenMessengerHome() { NotYet("OpenMessengerHome"); }
void OpenMessageList() { NotYet("OpenMessageList"); }
