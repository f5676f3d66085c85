#pragma once
// CAcctLoginGump: the account login, a full-screen child of the main menu: the account name and
// password fields, the "Save Password" check box, the OK button that connects to a login server
// and sends the account login, and the frame buttons with Back. Tab moves between the fields,
// Enter is OK and Escape goes back to a fresh main menu.
#include "gump/gump.h"

class CButtonGump;
class CFramedInputControlGump;
class CToggleControlGump;

class CAcctLoginGump : public CGump {
 public:
  static constexpr int kArt = 1040;
  static constexpr int kFrameArt = 5054;
  static constexpr int kLogoArt = 1418;
  static constexpr int kOkArt = 5540, kOkHoverArt = 5541, kOkDownArt = 5542;
  static constexpr int kCheckOffArt = 210, kCheckOnArt = 211;

  CAcctLoginGump();
  ~CAcctLoginGump() override;

  int HitTest(int px, int py) override;
  void HandleLButtonDown(int px, int py) override;
  void HandleLButtonUp(int px, int py) override;
  void HandleRButtonUp(int px, int py) override;
  void HandleTab() override;
  void HandleAccept() override;
  void HandleCancel() override;
  void HandleChildSelect(CGump* child) override;
  void Update() override;
  int IsGameViewRelative() const override { return 1; }
  int IsAcctLoginGump() const override { return 1; }

  // Marks one field active (and the other not), both redrawn.
  void MarkActive(CFramedInputControlGump* field);

  CButtonGump* okButton = nullptr;
  CFramedInputControlGump* accountField = nullptr;
  CFramedInputControlGump* passwordField = nullptr;
  CToggleControlGump* savePassword = nullptr;
};

// The OK action (the button's callback and Enter): the typed names into LoginInfo, a connection
// when none is open, the account login, and "ks.cfg" written as the check box says.
void OnAcctLoginOk(CGump* screen);
// Escape: a fresh main menu; the connection is closed.
void OnAcctLoginBack(CGump* screen);
// Connects to a login server again and sends the account login with the stored names; the screen
// is hidden meanwhile and owns the failure message.
void ReconnectLoginServer(CGump* screen);
