#include "screens/login_screens.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/app.h"
#include "core/config.h"
#include "core/view_state.h"
#include "gump/button_gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/input_control_gump.h"
#include "net/game_sock.h"
#include "net/igr_session.h"
#include "net/login_sequence.h"
#include "net/network.h"
#include "net/session_records.h"
#include "platform/exit_registry.h"
#include "render/graphic_manager.h"

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kBackdropArt = 5500;
constexpr int kTextFont = 1;
constexpr int kTextHue = 847;
constexpr int kRowHue = 902;
constexpr int kEnter = 13;
constexpr int kListLeft = 140, kListTop = 60, kListWidth = 350;

uint16_t Rgb(int r, int g, int b) { return static_cast<uint16_t>((r << 10) | (g << 5) | b); }

void CopyText(char* out, std::size_t capacity, const char* text) {
  std::snprintf(out, capacity, "%s", text ? text : "");
}

// A list screen is a framed panel at (kListLeft, kListTop): a title and one text row per entry, its
// picture sized to its rows.
constexpr int kPanelTitle = 30;

void PaintRows(CGump* screen, const char* title, const std::string* rows, int count, int rowHeight) {
  screen->x = kListLeft;
  screen->y = kListTop;
  screen->width = kListWidth;
  screen->height = kPanelTitle + std::max(count, 1) * rowHeight + 10;
  screen->stride = screen->width;
  FrameBitmap* b = screen->SetFrameBitmap(0, screen->width, screen->height);
  if (!b) return;
  const uint16_t face = Rgb(5, 4, 3), edge = Rgb(20, 17, 10);
  uint16_t* pixels = b->pixels;
  const std::size_t w = b->width, h = b->height;
  std::fill(pixels, pixels + w * h, edge);
  for (std::size_t y = 2; y + 2 < h; ++y) std::fill(pixels + y * w + 2, pixels + y * w + w - 2, face);
  const DrawTarget t = FrameBitmapTarget(b);
  const ScreenRect clip{0, 0, b->width, b->height};
  gumpsvc::Get().drawString(10, 20, kTextFont, kTextHue, title, t, clip);
  for (int i = 0; i < count; ++i)
    gumpsvc::Get().drawString(20, kPanelTitle + i * rowHeight + rowHeight - 6, kTextFont, kRowHue, rows[i].c_str(), t,
                              clip);
}

// The row under a point of the panel, or -1.
int RowAt(int y, int count, int rowHeight) {
  if (y < kPanelTitle) return -1;
  const int row = (y - kPanelTitle) / rowHeight;
  return row < count ? row : -1;
}

void OnQuitButton(CGump*) {
  KSIGR::WaitForAllSessions();
  platform::ExitProgram(0);
}

}  // namespace

void TakeCharacterHues(int slot) {
  CApp& app = CApp::Instance();
  if (slot < 0 || slot >= kCharacterSlots) return;
  app.speechHue = app.speechHues[slot];
  app.emoteHue = app.emoteHues[slot];
}

LoginInfo& TheLoginInfo() {
  static LoginInfo info;
  return info;
}

void LoadLoginInfoFromSettings() {
  LoginInfo& info = TheLoginInfo();
  const CApp& app = CApp::Instance();
  CopyText(info.account, sizeof info.account, app.acctId.c_str());
  CopyText(info.password, sizeof info.password, Config().rememberAcctPW ? app.acctPassword.c_str() : "");
  info.accountLastName = app.acctLastName;
  info.slot = app.defaultChar;
}

LoginScreenPointers& LoginScreens() {
  static LoginScreenPointers p;
  return p;
}

void SetAccountLoginActive(bool active) {
  if (CAcctLoginGump* s = LoginScreens().accountLogin) {
    s->visible = active ? 1 : 0;
    s->enabled = active ? 1 : 0;
  }
}

void OpenMainMenu() {
  if (g_MainMenuGump) delete reinterpret_cast<CGump*>(g_MainMenuGump);
  g_MainMenuGump = nullptr;
  auto* menu = new CMainMenuGump;
  menu->AddGump(nullptr);
  g_MainMenuGump = menu;
}

void AddLoginFrameButtons(CGump* screen) {
  auto* quit = new CButtonGump(555, 4, screen, CButtonGump::kPush, 0, OnQuitButton, 5513, 5515);
  quit->hoverArt = 5514;
  quit->AddGump(screen);
}

void ShowCharacterSelection(CLoginGump* screen) {
  LoginScreens().characterSelection = screen;
  screen->AddGump(nullptr);
  if (screen->count == 0) {
    screen->visible = 0;
    screen->NewCharacter();
  }
}

// ---- The main menu and the account login

CMainMenuGump::CMainMenuGump() {
  debugName = "MainMenu gump";
  InGame() = false;
  GameViewOffset() = {0, 0};
  SetScreenSize(kScreenWidth, kScreenHeight);
  width = kScreenWidth;
  height = kScreenHeight;
  artId = kBackdropArt;
  LoadLoginInfoFromSettings();
  auto* login = new CAcctLoginGump;
  LoginScreens().accountLogin = login;
  login->AddGump(this);
  AddLoginFrameButtons(this);
}

CMainMenuGump::~CMainMenuGump() {
  if (g_MainMenuGump == this) g_MainMenuGump = nullptr;
}

int CMainMenuGump::HitTest(int px, int py) {
  return visible && px >= 0 && py >= 0 && px < width && py < height ? 1 : 0;
}

void CMainMenuGump::Update() {
  for (CGump* c = firstChild; c; c = c->next) c->Update();
}

// The account login's panel holds its labels; the fields and the OK button lie on it.
constexpr int kLoginLeft = 170, kLoginTop = 290;

CAcctLoginGump::CAcctLoginGump() {
  debugName = "AcctLogin gump";
  x = kLoginLeft;
  y = kLoginTop;
  width = kScreenWidth - kLoginLeft;
  height = kScreenHeight - kLoginTop;
  stride = width;
  frameCount = 1;
  frames = new GumpFrame[1]();
  FrameBitmap* b = SetFrameBitmap(0, width, height);
  const DrawTarget t = FrameBitmapTarget(b);
  const ScreenRect clip{0, 0, width, height};
  gumpsvc::Get().drawString(250 - kLoginLeft, 323 - kLoginTop, 2, kTextHue, "Log in to Kestra Online", t, clip);
  gumpsvc::Get().drawString(180 - kLoginLeft, 363 - kLoginTop, 2, kTextHue, "Account Name", t, clip);
  gumpsvc::Get().drawString(180 - kLoginLeft, 403 - kLoginTop, 2, kTextHue, "Password", t, clip);

  const LoginInfo& info = TheLoginInfo();
  accountField = new CFramedInputControlGump(328 - kLoginLeft, 343 - kLoginTop, this, CInputControlGump::Size{210, 30},
                                             0, 16, 5, kRowHue, true, false, false);
  accountField->AddGump(this);
  passwordField = new CFramedInputControlGump(328 - kLoginLeft, 383 - kLoginTop, this,
                                              CInputControlGump::Size{210, 30}, 0, 16, 5, kRowHue, true, false, false);
  passwordField->masked = 1;
  passwordField->AddGump(this);
  if (info.account[0]) accountField->SetText(info.account);
  if (info.password[0]) passwordField->SetText(info.password);
  okButton = new CButtonGump(610 - kLoginLeft, 445 - kLoginTop, this, CButtonGump::kPush, 0, OnAcctLoginOk, 5540, 5542);
  okButton->hoverArt = 5541;
  okButton->AddGump(this);
  CGumpManager::SetFocus(info.account[0] ? static_cast<CGump*>(passwordField) : accountField);
}

CAcctLoginGump::~CAcctLoginGump() {
  if (LoginScreens().accountLogin == this) LoginScreens().accountLogin = nullptr;
}

int CAcctLoginGump::HitTest(int px, int py) {
  return visible && px >= 0 && py >= 0 && px < width && py < height ? 1 : 0;
}

void CAcctLoginGump::HandleKey(int key) {
  if (key == kEnter) HandleAccept();
}

void CAcctLoginGump::HandleTab() {
  CGumpManager::SetFocus(CGumpManager::Focus() == accountField ? static_cast<CGump*>(passwordField) : accountField);
}

void CAcctLoginGump::HandleAccept() { OnAcctLoginOk(this); }

void OnAcctLoginOk(CGump* screen) {
  auto* login = LoginScreens().accountLogin;
  LoginInfo& info = TheLoginInfo();
  info.accountLastName.clear();
  if (login) {
    CopyText(info.account, sizeof info.account, login->accountField->Text());
    CopyText(info.password, sizeof info.password, login->passwordField->Text());
  }
  if (!NetIsOpen()) {
    if (screen) screen->visible = 0;
    ShowLoginBusyBox("Connecting... ");
    const int connected = ConnectLoginServer();
    CloseLoginBox();
    if (!connected) {
      ShowLoginMessageBox("Couldn't connect to Kestra Online.  Please try again in a few moments.", screen, false);
      return;
    }
  }
  VerifyAccount(info.account, info.password, CApp::Instance().nextLoginKey);
  if (!KSIGR::IsActive()) {
    CApp::Instance().acctId = info.account;
    saveConfigDirective(DirectiveId::AcctID, info.account);
  }
  if (screen) screen->visible = 0;
}

// ---- The server list

CServerListGump::CServerListGump() {
  debugName = "ServerList gump";
  frameCount = 1;
  frames = new GumpFrame[1]();
  LoginScreens().serverList = this;
  const LoginInfo& info = TheLoginInfo();
  // Nearest time zone first (a zone of 50 marks a server without one: those come last).
  for (int i = 0; i < info.serverCount; ++i)
    if (info.servers[i].used) rowOrder[rowCount++] = i;
  std::stable_sort(rowOrder, rowOrder + rowCount, [&](int a, int b) {
    const ServerTableEntry &x = info.servers[a], &y = info.servers[b];
    if ((x.timeZone == 50) != (y.timeZone == 50)) return y.timeZone == 50;
    return x.timeZoneDistance < y.timeZoneDistance;
  });
  rememberedIndex = rowCount > 0 ? info.servers[rowOrder[0]].index : 0;
  for (int i = 0; i < rowCount; ++i)
    if (info.servers[rowOrder[i]].index == Config().lastServerID) rememberedIndex = Config().lastServerID;
  CGumpManager::SetFocus(this);
  std::string rows[kServerTableCapacity];
  for (int i = 0; i < rowCount; ++i) {
    const ServerTableEntry& e = info.servers[rowOrder[i]];
    rows[i] = std::string(e.name) + "  (" + std::to_string(e.fullness) + "% full)";
  }
  PaintRows(this, "Choose a server", rows, rowCount, kRowHeight);
}

CServerListGump::~CServerListGump() {
  if (LoginScreens().serverList == this) LoginScreens().serverList = nullptr;
}

int CServerListGump::HitTest(int px, int py) {
  return visible && px >= 0 && py >= 0 && px < width && py < height ? 1 : 0;
}

void CServerListGump::HandleLButtonUp(int, int py) {
  const int row = RowAt(py, rowCount, kRowHeight);
  if (row >= 0) SelectServer(TheLoginInfo().servers[rowOrder[row]].index);
}

void CServerListGump::HandleKey(int key) {
  if (key == kEnter) HandleAccept();
}

void CServerListGump::HandleAccept() { SelectServer(rememberedIndex); }

void CServerListGump::SelectServer(int index) {
  LoginInfo& info = TheLoginInfo();
  for (int i = 0; i < info.serverCount; ++i)
    if (info.servers[i].used && info.servers[i].index == index) {
      info.serverName = info.servers[i].name;
      break;
    }
  while (!info.serverName.empty() && info.serverName.back() == ' ') info.serverName.pop_back();
  saveConfigDirective(DirectiveId::LastServerID, std::to_string(index).c_str());
  if (SessionRecord* record = FindSessionRecord(NetMainConnection())) record->shardName = info.serverName;
  CApp::Instance().shardName = info.serverName;
  PacketBuffer p;
  BuildSelectServer(p, static_cast<uint16_t>(index));
  SendPacket(p);
  Config().lastServerID = index;
  delete this;
}

// ---- The character selection

CLoginGump::CLoginGump() {
  debugName = "Login gump";
  frameCount = 1;
  frames = new GumpFrame[1]();
  selected = std::clamp(TheLoginInfo().slot, 0, kCharacterTableSlots - 1);
  PaintRows(this, "Choose a character", nullptr, 0, kRowHeight);
}

CLoginGump::~CLoginGump() {
  if (LoginScreens().characterSelection == this) LoginScreens().characterSelection = nullptr;
  if (CGumpManager::Focus() == this) CGumpManager::ReleaseFocus();
}

void CLoginGump::Repaint() {
  std::string rows[kCharacterTableSlots];
  for (int i = 0; i < count; ++i) rows[i] = names[i];
  PaintRows(this, "Choose a character", rows, count, kRowHeight);
}

int CLoginGump::HitTest(int px, int py) {
  return visible && px >= 0 && py >= 0 && px < width && py < height ? 1 : 0;
}

void CLoginGump::HandleLButtonUp(int, int py) {
  const int row = RowAt(py, count, kRowHeight);
  if (row >= 0) PlayAt(row);
}

void CLoginGump::HandleKey(int key) {
  if (key == kEnter) HandleAccept();
}

// Plays the character at the "DefaultChar" position, or the first one when that position is empty.
void CLoginGump::HandleAccept() {
  const int position = CApp::Instance().defaultChar;
  if (count > 0) PlayAt(position >= 0 && position < count ? position : 0);
}

void CLoginGump::AddCharacter(const char* name, int slot) {
  if (count >= kCharacterTableSlots || !name) return;
  keys[count] = slot;
  CopyText(names[count], sizeof names[count], name);
  ++count;
  Repaint();
  CGumpManager::SetFocus(this);
}

void CLoginGump::RemoveCharacter(int slot) {
  for (int i = 0; i < count; ++i) {
    if (keys[i] != slot) continue;
    for (int k = i; k + 1 < count; ++k) {
      keys[k] = keys[k + 1];
      std::memcpy(names[k], names[k + 1], sizeof names[k]);
    }
    --count;
    keys[count] = -1;
    names[count][0] = 0;
    Repaint();
    return;
  }
}

void CLoginGump::NewCharacter() {
  ShowLoginMessageBox("This account has no character on this server yet.", this, false);
}

void CLoginGump::PlayAt(int position) {
  if (position < 0 || position >= count) return;
  LoginInfo& info = TheLoginInfo();
  CApp& app = CApp::Instance();
  const int slot = keys[position];
  CopyText(info.characterName, sizeof info.characterName, names[position]);
  info.slot = slot;
  app.defaultChar = position;
  app.name = info.characterName;
  // The character played last, in the character's settings and the program folder's.
  const std::string slotText = std::to_string(position);
  for (auto save : {&saveConfigDirective, &saveBaseConfigDirective}) {
    save(DirectiveId::PlayerName, info.characterName);
    save(DirectiveId::DefaultChar, slotText.c_str());
  }
  TakeCharacterHues(slot);
  selected = position;
  visible = 0;
  PlayCharacter(info.characterName, "", static_cast<uint32_t>(slot));
}

void login_screens::ResetForTests() {
  TheLoginInfo() = LoginInfo{};
  LoginScreens() = LoginScreenPointers{};
}
