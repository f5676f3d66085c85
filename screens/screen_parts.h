#pragma once
// Small pieces the login screens share: their static texts, the busy box without an answer, and
// presenting the whole screen at once.
#include "gump/button_gump.h"

class CGameSock;
class CGump;
class CInputControlGump;

// A push button of three arts (up, under the mouse, pressed) linked to the screen; it calls cb with
// the screen when released.
CButtonGump* AddPushButton(CGump* screen, int x, int y, int up, int hover, int down, ButtonCallback cb,
                           int tooltip = -123);

// A read-only, unfocusable text field without background, linked to the screen.
CInputControlGump* AddScreenLabel(CGump* screen, int x, int y, int width, int height, const char* text, int font,
                                  int hue);
// The login sequence's busy box with its button hidden: nothing can be answered while it stands.
void ShowBusyBoxWithoutButton(const char* text);
// Draws and presents every gump over the whole screen now (before a step that blocks).
void PresentScreenNow();
// The logout request 0x01 on a connection, sent out at once (the connection is about to close).
void SendLogoutRequest(CGameSock* connection);
// A screen that takes its keys itself (Enter, Escape, arrows) takes the keyboard focus back while it
// shows and no one holds it (a click on its controls or a closed box leaves it with no one).
void KeepKeyboardFocus(CGump* screen);
