/*
 * Helpers for the login screens. The two builders finish a control before linking it to its screen
 * and return it for further changes; the others act at once through the gump manager or a
 * connection.
 */
#include "screens/screen_parts.h"

#include "gump/login_box.h"

#include "gump/gump_manager.h"
#include "gump/gump_screen.h"
#include "gump/input_control_gump.h"
#include "gump/waiting_gump.h"
#include "net/game_sock.h"
#include "net/login_packets.h"
#include "net/login_sequence.h"

CButtonGump* AddPushButton(CGump* screen, int x, int y, int up, int hover, int down, ButtonCallback cb, int tooltip) {
  auto* b = new CButtonGump(x, y, screen, CButtonGump::kPush, 0, cb, up, down);
  b->hoverArt = hover;
  b->tooltipId = tooltip;
  b->AddGump(screen);
  return b;
}

CInputControlGump* AddScreenLabel(CGump* screen, int x, int y, int width, int height, const char* text, int font,
                                  int hue) {
  auto* label = new CInputControlGump(x, y, screen, CInputControlGump::Size{width, height}, 0, 183, font, hue, false,
                                      false, false);
  label->editor.readOnly = true;
  label->SetText(text);
  label->AddGump(screen);
  return label;
}

void ShowBusyBoxWithoutButton(const char* text) {
  ShowLoginBusyBox(text);
  // The box is looked up again after it is shown, and hiding the button takes effect only if both
  // exist.
  if (auto* box = static_cast<CWaitingGump*>(CGumpManager::LoginBox()); box && box->button) box->button->visible = 0;
}

void PresentScreenNow() {
  const ClientSize screen = GumpScreenSize();
  CGumpManager::DrawAllGumps(ScreenRect{0, 0, screen.width, screen.height}, 1);
}

void SendLogoutRequest(CGameSock* connection) {
  // A missing or closed connection is passed over, so callers ending a session need not test it
  // first.
  if (!connection || !connection->IsOpen()) return;
  PacketBuffer p;
  BuildLogoutRequest(p);
  connection->SendPacket(p);
  connection->Flush();
}

void KeepKeyboardFocus(CGump* screen) {
  // A modal box blocks the claim even when the focus is empty.
  if (screen->visible && !CGumpManager::Focus() && !CGumpManager::Modal()) CGumpManager::SetFocus(screen);
}
