/*
 * Adds the buttons around the login screens from one table and carries out what they do. The web
 * buttons build an address from a setting or its fallback and pass it to OpenAddress, which leaves
 * full screen and checks the address before opening it. Quit and Credits hand over to other parts
 * of the program, while Back closes the connection, resets the login state and rebuilds the main
 * menu.
 */
#include "screens/frame_buttons.h"

#include <optional>
#include <string_view>

#include "core/ks_report.h"
#include "core/view_state.h"
#include "core/web_address.h"
#include "gump/button_gump.h"
#include "media/intro_movie.h"
#include "net/connection_loss.h"
#include "net/igr_session.h"
#include "net/login_sequence.h"
#include "net/network.h"
#include "platform/messages.h"
#include "platform/settings_store.h"
#include "render/graphic_manager.h"
#include "screens/login_screen_hooks.h"
#include "screens/login_screens.h"
#include "screens/screen_parts.h"
#include "windows/web_page.h"

namespace {

constexpr std::string_view kAccountPagePath = "/cgi-bin/gms_web.pl";

struct FrameButton {
  int x, y, up, hover, down, tooltip;
  ButtonCallback callback;
  bool disabled;
  bool backOnly;
};
// In the order they are added: the first lies at the back.
constexpr FrameButton kFrameButtons[] = {
    {14, 268, 5516, 5517, 5518, 100003, &OnAccountPageButton, true, false},
    {14, 146, 5519, 5520, 5521, 100000, &OnWebSiteButton, false, false},
    {555, 4, 5513, 5514, 5515, 100011, &OnQuitButton, false, false},
    {14, 205, 5522, 5523, 5524, 100001, &OnRegistrationButton, false, false},
    {14, 434, 5525, 5526, 5527, 100002, &OnSupportButton, false, false},
    {14, 386, 5510, 5511, 5512, 100005, &OnBackButton, false, true},
    {14, 410, 5507, 5508, 5509, 100006, &OnCreditsButton, false, false},
};

// A host name with an optional port: letters, digits, "-", "." and ":".
bool IsHostName(std::string_view host) {
  // Characters such as "/", "?" and "@" fail the loop below, so the setting can name a host and
  // port but cannot add a path or a user name.
  if (host.empty() || host.size() > 253 || host[0] == '-' || host[0] == '.') return false;
  for (char c : host) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '.' || c == ':';
    if (!ok) return false;
  }
  return true;
}

std::string Setting(const char* name, const char* fallback) {
  std::optional<std::string> v = platform::GetSetting(name);
  // A setting that is present but empty counts as unset and gives the fallback.
  return v && !v->empty() ? *v : std::string(fallback);
}

// Leaves full screen so that the browser can be seen, then opens the address when it is one.
void OpenAddress(const char* what, const std::string& address) {
  // Full screen is left before the address is checked, so a refused address also ends in a window.
  LoginScreenServices().leaveFullScreen();
  if (!IsOpenableWebAddress(address)) {
    KSReport::warning("%s: the configured web address is not an http or https address; nothing was opened.\n", what);
    return;
  }
  OpenWebPage(address.c_str());
}

}  // namespace

std::string AccountPageAddress() {
  const std::string host = Setting("AccountPageHost", "account.kestra-online.example");
  if (!IsHostName(host)) return {};
  return "https://" + host + std::string(kAccountPagePath);
}
std::string WebSiteAddress() { return Setting("WebSiteAddress", "https://www.kestra-online.example/"); }
std::string RegistrationAddress() { return Setting("RegistrationAddress", "https://join.kestra-online.example/"); }
std::string SupportAddress() { return Setting("SupportAddress", "https://support.kestra-online.example/"); }

void AddLoginFrameButtons(CGump* screen) {
  if (!screen) return;
  for (const FrameButton& f : kFrameButtons) {
    // The Back button is added only where the screen reports itself as the account login; the
    // others go on every screen.
    if (f.backOnly && !screen->IsAcctLoginGump()) continue;
    AddPushButton(screen, f.x, f.y, f.up, f.hover, f.down, f.callback, f.tooltip)->disabled = f.disabled ? 1 : 0;
  }
}

void OnAccountPageButton(CGump*) { OpenAddress("OnAccountPageButton", AccountPageAddress()); }
void OnWebSiteButton(CGump*) { OpenAddress("OnWebSiteButton", WebSiteAddress()); }
void OnSupportButton(CGump*) { OpenAddress("OnSupportButton", SupportAddress()); }

void OnRegistrationButton(CGump*) {
  if (!KSIGR::IsActive()) {
    OpenAddress("OnRegistrationButton", RegistrationAddress());
    return;
  }
  const std::string& url = KSIGR::GetUrl();
  // An active session with no address of its own leaves full screen and opens nothing, without
  // falling back to the configured registration page.
  if (url.empty()) {
    LoginScreenServices().leaveFullScreen();
    return;
  }
  OpenAddress("OnRegistrationButton", url);
}

// Nothing is saved and nothing is sent: these buttons only stand on the login screens.
void OnQuitButton(CGump*) {
  // The quit message is posted only after this wait returns.
  KSIGR::WaitForAllSessions();
  platform::PostQuitMessage(0);
}

void OnCreditsButton(CGump*) { LoginScreenServices().runCredits(); }

void OnBackButton(CGump* screen) {
  // The logout request needs the open connection, so it goes out before NetClose.
  SendLogoutRequest(NetMainConnection());
  NetClose();
  LoginState().atLoginScreens = 1;
  InGame() = false;
  ConnectionLossNoticeFlag() = false;
  LoginState().gameServer = 0;
  NetEnsureGameSocket();
  delete screen;
  // The main menu may be the very screen just deleted; the comparison keeps it from being deleted
  // twice. The pointer is cleared before OpenMainMenu builds the menu anew.
  if (g_MainMenuGump && static_cast<CGump*>(g_MainMenuGump) != screen) delete g_MainMenuGump;
  g_MainMenuGump = nullptr;
  PlayIntroMovie();
  OpenMainMenu();
}
