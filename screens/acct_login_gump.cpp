/*
 * Builds the account login screen and carries out its OK and Back. The constructor paints the
 * frame and adds the fields, the password box and the buttons as children; Tab and child selection
 * then keep the focus and the active look on one of the two fields. OnAcctLoginOk copies the typed
 * texts into the shared login info, makes sure of a connection, sends the account for checking and
 * only then stores the account and password settings. It finds the screen through
 * LoginScreens().accountLogin, not its argument, so the screen must be registered there for OK to
 * work.
 */
#include "screens/acct_login_gump.h"

#include "gump/login_box.h"

#include <cstdio>
#include <string>

#include "core/app.h"
#include "core/config.h"
#include "gump/background_painters.h"
#include "gump/button_gump.h"
#include "gump/control_bitmap.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/input_control_gump.h"
#include "gump/mouse_manager.h"
#include "gump/thumb_gump.h"
#include "net/connection_loss.h"
#include "net/igr_session.h"
#include "net/login_sequence.h"
#include "net/network.h"
#include "render/graphic_manager.h"
#include "screens/login_screen_hooks.h"
#include "screens/login_screens.h"
#include "screens/screen_parts.h"
#include "world/version_manager.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kLabelHue = 847;
constexpr int kVersionHue = 846;
constexpr int kOfferedHue = 902, kNotOfferedHue = 995;
constexpr int kFieldFont = 5;
constexpr int kFieldChars = 16;
constexpr int kFieldHoverHue = 696, kFieldActiveHue = 35;
constexpr int kOkFlashOff = 12, kOkFlashOn = 6;
constexpr const char kCannotConnect[] = "Couldn't connect to Kestra Online.  Please try again in a few moments.";

// Builds one of the two text fields. The settings are filled in before Redraw so that the first
// picture already shows them. topInset is narrowed to a byte and has to stay within 0 to 255; the
// callers pass 0 and 2.
CFramedInputControlGump* AddField(CAcctLoginGump* screen, int y, int topInset, int tooltip, bool masked) {
  auto* f = new CFramedInputControlGump(328, y, screen, CInputControlGump::Size{210, 30}, 0, kFieldChars, kFieldFont,
                                        kLabelHue, true, false, false);
  f->hoverHue = kFieldHoverHue;
  f->activeHue = kFieldActiveHue;
  f->leftMargin = 7;
  f->topMargin = static_cast<uint8_t>(topInset);
  f->masked = masked ? 1 : 0;
  f->tooltipId = tooltip;
  f->Redraw();
  f->AddGump(screen);
  return f;
}

// The connection for the account login: the one that is open, or a new one with the busy box
// shown meanwhile. False (with the failure message owned by `owner`) when none could be made.
bool EnsureLoginConnection(CGump* hidden, CGump* owner) {
  // With a connection already open nothing is hidden and no box appears, so a caller that wants
  // the screen gone must hide it itself, as OnAcctLoginOk does at its end.
  if (NetIsOpen()) return true;
  if (hidden) hidden->visible = 0;
  ShowBusyBoxWithoutButton("Connecting... ");
  // The box has to reach the screen before the connect starts, because the result is awaited right
  // here and this function draws nothing in between.
  PresentScreenNow();
  const int connected = ConnectLoginServer();
  // Closed on success and failure alike, before the failure message can open. The hidden screen is
  // not shown again here.
  CloseLoginBox();
  if (connected) return true;
  ShowLoginMessageBox(kCannotConnect, owner, false);
  return false;
}

}  // namespace

CAcctLoginGump::CAcctLoginGump() : CGump(0, 0, nullptr, nullptr, 1, kWidth, kHeight) {
  debugName = "AcctLogin gump";
  artId = kArt;
  tooltipId = -1;
  // The setting as it stands when the screen opens. It decides whether the password box can be
  // used, whether it starts ticked, its label's hue and the ForgetAccountPassword flag below.
  const bool offered = Config().rememberAcctPW;

  FrameBitmap* b = SetFrameBitmap(0, kWidth, kHeight);
  DrawFrameRect(128, 288, 451, 157, kFrameArt, b, false);
  gumpsvc::Get().drawGump(SpanCopyTransparent, kLogoArt, {0, 0, kWidth, kHeight}, 286, 45, FrameBitmapTarget(b));

  AddScreenLabel(this, 250, 303, 320, 30, "Log in to Kestra Online", 2, kLabelHue);
  char version[128];
  // A longer version text is cut to 127 characters and still ends in a null.
  std::snprintf(version, sizeof version, "KS Version %s.", GetClientVersion());
  AddScreenLabel(this, 283, 453, 360, 30, version, 9, kVersionHue);
  AddScreenLabel(this, 180, 343, 160, 30, "Account Name", 2, kLabelHue);
  accountField = AddField(this, 343, 0, 100009, false);
  AddScreenLabel(this, 180, 383, 140, 30, "Password", 2, kLabelHue);
  passwordField = AddField(this, 383, 2, 100010, true);
  AddScreenLabel(this, 348, 419, 320, 30, "Save Password", 9, offered ? kOfferedHue : kNotOfferedHue);
  savePassword = new CToggleControlGump(328, 417, this, kCheckOffArt, kCheckOnArt, 1, kOfferedHue, "", offered ? 1 : 0,
                                        kCheckOffArt, kCheckOnArt);
  savePassword->tooltipId = 1053;
  savePassword->disabled = offered ? 0 : 1;
  savePassword->Redraw();
  savePassword->AddGump(this);
  okButton = AddPushButton(this, 610, 445, kOkArt, kOkHoverArt, kOkDownArt, &OnAcctLoginOk, 100008);
  okButton->flashPeriod = kOkFlashOff;
  okButton->flashLength = kOkFlashOn;
  AddLoginFrameButtons(this);

  CGumpManager::ReleaseFocus();
  // Goes with OnAcctLoginOk, which stores the account name only outside a KSIGR session.
  CFramedInputControlGump* first = KSIGR::IsActive() ? accountField : passwordField;
  CGumpManager::SetFocus(first);
  // Needs both fields to exist, so it comes after the two AddField calls.
  MarkActive(first);

  CApp& app = CApp::Instance();
  if (offered) {
    app.ForgetAccountPassword = false;
  } else {
    // Nothing of a password stays in "ks.cfg" while it is not to be remembered.
    app.ForgetAccountPassword = true;
    saveBaseConfigDirective(DirectiveId::RememberAcctPW, "no");
    saveBaseConfigDirective(DirectiveId::AcctPassword, "");
    saveBaseConfigDirective(DirectiveId::NumPassTries, "-1");
  }
}

CAcctLoginGump::~CAcctLoginGump() {
  // Clears the entry only when it names this screen, so that deleting an old screen does not
  // unregister a newer one.
  if (LoginScreens().accountLogin == this) LoginScreens().accountLogin = nullptr;
}

int CAcctLoginGump::HitTest(int px, int py) { return HitTestBitmapRect(this, px, py); }
void CAcctLoginGump::HandleLButtonDown(int, int) { BringToFront(true); }
void CAcctLoginGump::HandleLButtonUp(int, int) { MouseManager::SetCapture(nullptr); }
void CAcctLoginGump::HandleRButtonUp(int, int) { MouseManager::SetCapture(nullptr); }

// Gives the active look to `field` and takes it from the other; a pointer to neither field would
// turn both off. Only a field whose state changes is redrawn. The keyboard focus is not touched,
// so callers move it themselves.
void CAcctLoginGump::MarkActive(CFramedInputControlGump* field) {
  for (CFramedInputControlGump* f : {accountField, passwordField}) {
    const int32_t want = f == field ? 1 : 0;
    if (f->active == want) continue;
    f->active = want;
    f->Redraw();
  }
}

void CAcctLoginGump::HandleTab() {
  BringToFront(true);
  CGump* focus = CGumpManager::Focus();
  CFramedInputControlGump* next = nullptr;
  if (focus == accountField) {
    next = passwordField;
  } else if (focus == passwordField) {
    next = accountField;
  } else {
    // When the focus is on neither field, Tab raises the screen and leaves focus and looks alone.
    return;
  }
  CGumpManager::ReleaseFocus();
  MarkActive(next);
  CGumpManager::SetFocus(next);
  // MarkActive painted the field before it had the focus, and skips one that was already active,
  // so it is painted again now.
  next->Redraw();
}

void CAcctLoginGump::HandleAccept() { OnAcctLoginOk(this); }
// Deletes this screen, so nothing may touch a member after the call.
void CAcctLoginGump::HandleCancel() { OnAcctLoginBack(this); }

void CAcctLoginGump::HandleChildSelect(CGump* child) {
  // Selecting any other child, such as the password box, leaves the active field as it was. The
  // comparison makes the cast valid.
  if (child == accountField || child == passwordField) MarkActive(static_cast<CFramedInputControlGump*>(child));
}

void CAcctLoginGump::Update() {
  // Worked out anew at each update, so the flashing follows the typing. It is only a hint:
  // OnAcctLoginOk does not test for empty fields.
  const bool ready = accountField->editor.Length() > 0 && passwordField->editor.Length() > 0;
  okButton->flashArt = ready ? kOkHoverArt : 0;
  UpdateChildren(this);
}

void OnAcctLoginOk(CGump* screen) {
  CAcctLoginGump* login = LoginScreens().accountLogin;
  if (!login) return;
  LoginInfo& info = TheLoginInfo();
  CApp& app = CApp::Instance();
  info.accountLastName.clear();
  app.acctLastName.clear();
  // Copied before connecting because VerifyAccount below reads them from here, and so does
  // ReconnectLoginServer later, without asking the fields again.
  CopyLoginText(info.account, login->accountField->Text());
  CopyLoginText(info.password, login->passwordField->Text());

  const bool boxTicked = login->savePassword->state != 0;
  // A tick is not enough: while ForgetAccountPassword is set, as the constructor does when the
  // setting is off, the password is not stored.
  const bool remember = boxTicked && !app.ForgetAccountPassword;
  Config().rememberAcctPW = remember;
  app.ForgetAccountPassword = !remember;

  // Every OK writes "GlobalQueue"; a connect that fails writes nothing more.
  saveConfigDirective(DirectiveId::GlobalQueue, "off");
  // On failure the login info keeps the typed texts, but the account and password settings are not
  // written.
  if (!EnsureLoginConnection(screen, login)) return;
  VerifyAccount(info.account, info.password, app.nextLoginKey);

  const bool igr = KSIGR::IsActive();
  if (!igr) {
    app.acctId = info.account;
    saveConfigDirective(DirectiveId::AcctID, info.account);
  }
  if (!remember) {
    // With the password not to be stored these writes remove the three lines.
    saveConfigDirective(DirectiveId::RememberAcctPW, "no");
    saveConfigDirective(DirectiveId::AcctPassword, "");
    saveConfigDirective(DirectiveId::NumPassTries, "-1");
    app.acctPassword.clear();
  } else {
    saveConfigDirective(DirectiveId::RememberAcctPW, "yes");
    // The stored form only; the typed password is never written.
    std::string stored = igr ? std::string() : std::string(info.password);
    // Must be taken before ScramblePassword, which changes `stored` in place; in the other order
    // the program would hold the scrambled form as its password.
    app.acctPassword = stored;
    ScramblePassword(stored);
    saveConfigDirective(DirectiveId::AcctPassword, stored.c_str());
  }
  Config().rememberAcctPW = boxTicked;
  // Needed when the connection was already open, since EnsureLoginConnection then hid nothing.
  if (screen) screen->visible = 0;
}

void OnAcctLoginBack(CGump* screen) {
  if (LoginScreens().accountLogin == screen) LoginScreens().accountLogin = nullptr;
  // The pointer is dead from here on; the steps below work on shared state only.
  delete screen;
  OpenMainMenu();
  ConnectionLossNoticeFlag() = false;
  LoginState().gameServer = 0;
  // Without this the next OK would find the old connection open and reuse it.
  NetClose();
  LoginScreenServices().setWindowTitle(nullptr);
}

void ReconnectLoginServer(CGump* screen) {
  // Closed first, because EnsureLoginConnection would otherwise return at once with the old
  // connection. The account and password are those of the last OK, and no setting is written.
  NetClose();
  if (!EnsureLoginConnection(screen, screen)) return;
  const LoginInfo& info = TheLoginInfo();
  VerifyAccount(info.account, info.password, CApp::Instance().nextLoginKey);
}
