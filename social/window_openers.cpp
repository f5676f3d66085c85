/*
 * Raises a social window that is already open and, except for the chat window, can make one when
 * none is. The GM chat, messenger home and message list take their rectangle from DesktopState
 * when one is known there, else a fixed default, and are minimised after being made if they were
 * left so.
 */
#include "social/window_openers.h"

#include "gump/desktop_state.h"
#include "net/gms_socket.h"
#include "net/messenger_settings.h"
#include "net/messenger_services.h"
#include "social/chat_gump.h"
#include "social/gm_chat_gump.h"
#include "social/mail_windows.h"
#include "social/messenger_home_gump.h"
#include "gump/gump_manager.h"
#include "social/party_chat_gump.h"
#include "social/party_gump.h"
#include "world/mobile.h"
#include "world/party.h"
#include "world/player_object.h"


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
  // The null test must come first, as the serial is read from the player.
  if (!player || !IsPartyMember(Party(), player->serial)) return nullptr;
  auto* chat = new PartyChatGump(1, 1, 200, 100);
  chat->AddLine(u"Party Chat");
  chat->AddGump(nullptr);
  return chat;
}

void OpenGMChat() {
  // With a chat already open, a waiting request stays pending: this path returns before the flag
  // is cleared.
  if (GMChatGump* open = TheGMChatGump()) {
    open->BringToFront();
    return;
  }
  GMChatConversation& pending = PendingGMChat();
  if (!pending.pending) return;
  // Cleared so that one request makes one window; the session id and name are still read below.
  pending.pending = false;
  const RememberedRect& r = DesktopState::Instance().gmChat;
  auto* chat = r.Known() ? new GMChatGump(r.x, r.y, r.width, r.height, pending.sessionId, pending.gmName)
                         : new GMChatGump(0, 0, 640, 480, pending.sessionId, pending.gmName);
  if (r.Known() && r.minimised) chat->Minimize();
}
void OpenMessengerHome() {
  if (MessengerHomeGump* open = TheMessengerHome()) {
    open->BringToFront();
    return;
  }
  const RememberedRect& r = DesktopState::Instance().messengerHome;
  auto* home = r.Known() ? new MessengerHomeGump(r.x, r.y, r.width, r.height) : new MessengerHomeGump(0, 0, 640, 480);
  if (r.Known() && r.minimised) home->Minimize();
  // Sent for a new window only; a raised one returned earlier without a request.
  GMMessengerSendAscii(kRequestPage, MessengerHomePage().c_str());
}

void OpenMessageList() {
  // Sent before the look for an open window, so raising the list asks for it again too.
  GMMessengerSendText(kRequestList, u"");
  if (MessageListGump* open = TheMessageList()) {
    if (open->minimised) open->Restore();
    open->BringToFront();
    return;
  }
  const RememberedRect& r = DesktopState::Instance().messageList;
  auto* list = r.Known() ? new MessageListGump(r.x, r.y, r.width, r.height) : new MessageListGump(120, 90, 400, 400);
  if (r.Known() && r.minimised) list->Minimize();
}
