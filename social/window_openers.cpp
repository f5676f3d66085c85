#include "social/window_openers.h"

#include "core/ks_report.h"
#include "net/messenger_services.h"
#include "social/chat_gump.h"
#include "social/gm_chat_gump.h"
#include "social/remembered_windows.h"
#include "gump/gump_manager.h"
#include "social/party_chat_gump.h"
#include "social/party_gump.h"
#include "world/mobile.h"
#include "world/party.h"
#include "world/player_object.h"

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
  if (CGump* open = CGumpManager::PartyChatGump()) {
    open->BringToFront();
    return open;
  }
  const CPlayerMobile* player = ThePlayer();
  if (!player || !IsPartyMember(Party(), player->serial)) return nullptr;
  auto* chat = new PartyChatGump(1, 1, 200, 100);
  chat->AddLine(u"Party Chat");
  chat->AddGump(nullptr);
  return chat;
}

void OpenGMChat() {
  if (GMChatGump* open = TheGMChatGump()) {
    open->BringToFront();
    return;
  }
  GMChatConversation& pending = PendingGMChat();
  if (!pending.pending) return;
  pending.pending = false;
  const RememberedWindowRect& r = RememberedGMChatRect();
  auto* chat = r.x != -1 ? new GMChatGump(r.x, r.y, r.width, r.height, pending.sessionId, pending.gmName)
                         : new GMChatGump(0, 0, 640, 480, pending.sessionId, pending.gmName);
  if (r.x != -1 && r.minimised) chat->Minimize();
}
void OpenMessengerHome() { NotYet("OpenMessengerHome"); }
void OpenMessageList() { NotYet("OpenMessageList"); }
