/*
 * Prepares the display for the login screens and builds their backdrop. The constructor first
 * resets the display, then paints the backdrop into the gump's own bitmap, and last adds the
 * account login and the frame buttons as children. The mouse handlers just raise the gump, release
 * the capture or set the cursor, and Update is handed on to the children.
 */
#include "screens/main_menu_gump.h"

#include "core/config.h"
#include "core/view_state.h"
#include "gump/background_painters.h"
#include "gump/control_bitmap.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "gump/input_control_gump.h"
#include "net/igr_session.h"
#include "net/login_sequence.h"
#include "render/dirty_rects.h"
#include "render/graphic_manager.h"
#include "screens/login_screen_hooks.h"
#include "screens/login_screens.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kArrowCursor = 17;

// The login screens show at 640 x 480 in a window of that size, the game view at its corner, the
// window centred on the screen.
void ResetDisplayForLoginScreens() {
  InGame() = false;
  // The login screens run at 640 x 480 again, in full screen too.
  LoginComplete() = false;
  GameViewOffset() = {0, 0};
  SetScreenSize(kWidth, kHeight);
  InvalidateScreen();
  LoginScreenHooks& h = LoginScreenServices();
  if (Config().fullScreen) {
    // Rebuilt at 640 x 480.
    h.enterWindowedMode();
    h.enterFullScreenMode();
  }
  CGumpManager::RecreateDC();
  PlaceLoginWindow();
  InvalidateScreen();
  Config().allowWindowResize = false;
}

}  // namespace

void UpdateChildren(CGump* screen) {
  for (CGump* c = screen->firstChild; c;) {
    // The next sibling is read first, so a child may remove itself during its own Update. It must
    // not destroy that next sibling.
    CGump* next = c->next;
    c->Update();
    c = next;
  }
}

CMainMenuGump::CMainMenuGump() : CGump(0, 0, nullptr, nullptr, 1, kWidth, kHeight) {
  debugName = "MainMenu gump";
  LoginInfo& info = TheLoginInfo();
  // The stored account and password are blanked before the login fields below are filled from
  // them.
  if (KSIGR::IsActive()) {
    CopyLoginText(info.account, "");
    CopyLoginText(info.password, "");
  }
  ResetDisplayForLoginScreens();

  artId = kArt;
  FrameBitmap* b = SetFrameBitmap(0, kWidth, kHeight);
  // The order matters: the tiles cover the whole bitmap first, and the two pictures drawn over
  // them let them show through their transparent pixels.
  TileArtOverBitmap(kTileArt, b);
  const DrawTarget t = FrameBitmapTarget(b);
  const ScreenRect all{0, 0, kWidth, kHeight};
  gumpsvc::Get().drawGump(SpanCopyTransparent, kArt, all, 0, 0, t);
  gumpsvc::Get().drawGump(SpanCopyTransparent, kTitleArt, all, 0, 4, t);
  ClearGameViewRows();

  auto* login = new CAcctLoginGump;
  LoginScreens().accountLogin = login;
  if (info.account[0]) login->accountField->SetText(info.account);
  // The account name is filled in whenever there is one, the password only when the option to
  // remember it is on.
  if (Config().rememberAcctPW) login->passwordField->SetText(info.password);
  login->AddGump(this);

  AddLoginFrameButtons(this);
}

CMainMenuGump::~CMainMenuGump() {
  // The comparison keeps a dying older menu from clearing the pointer to a newer one.
  if (g_MainMenuGump == this) g_MainMenuGump = nullptr;
}

int CMainMenuGump::HitTest(int px, int py) { return visible && HitTestBitmapRect(this, px, py); }
void CMainMenuGump::HandleLButtonDown(int, int) { BringToFront(); }
void CMainMenuGump::HandleLButtonUp(int, int) { MouseManager::SetCapture(nullptr); }
void CMainMenuGump::HandleRButtonUp(int, int) { MouseManager::SetCapture(nullptr); }
void CMainMenuGump::HandleMouseMove(int, int) { MouseManager::SetCursor(kArrowCursor); }
void CMainMenuGump::Update() { UpdateChildren(this); }
