#pragma once
// The login road's screens as the login sequence and the login-flow handlers use them: the login
// state they share (LoginInfo), the first screen (CMainMenuGump with its account login), the
// server selection (CServerListGump), the character selection (CLoginGump), the frame buttons and
// the pointers the screens are kept in. The screens here are plain: an account login with its two
// fields and an OK button, a server list of rows, a character list of rows.
#include <cstdint>
#include <string>

#include "gump/gump.h"
#include "net/login_packets.h"

class CButtonGump;
class CFramedInputControlGump;

constexpr int kCharacterTableSlots = 5;
// The server table holds what the low byte of 0xA8's count can name (0 to 127 entries); the
// starting-location table what a one-byte location number can name.
constexpr int kServerTableCapacity = 127;
constexpr int kStartingLocationCapacity = 256;

struct ServerTableEntry {
  bool used = false;
  uint16_t index = 0;
  char name[16] = {};  // at most 15 characters
  uint8_t fullness = 0;
  int8_t timeZone = 0;
  uint8_t timeZoneDistance = 0;
  uint16_t ping = 0;
  uint32_t address = 0;
};

struct StartingLocation {
  bool used = false;
  uint8_t number = 0;
  std::string text;  // "%s: %s" (city, area)
};

// The login state every screen of the login road and the login sequence share.
struct LoginInfo {
  char account[32] = {};
  char password[32] = {};
  std::string accountLastName;
  std::string serverName;  // the chosen server; titles and the per-character folders use it
  char characterName[32] = {};
  char characterPassword[32] = {};
  int32_t slot = 0;
  struct CharacterSlot {
    char name[31] = {};
    char password[31] = {};
  } characters[kCharacterTableSlots];
  uint8_t slotCountByte = 0;

  int32_t serverCount = 0;
  ServerTableEntry servers[kServerTableCapacity];
  int32_t locationCount = 0;
  StartingLocation locations[kStartingLocationCapacity];

  // The character-creation choices CreateCharacter sends.
  NewCharacter creation;
  char creationName[32] = {};
  int professionChoice = 0;
};
LoginInfo& TheLoginInfo();
// The account, password and account second name as "ks.cfg" gave them.
void LoadLoginInfoFromSettings();
// The speech and emote hues of a character slot become the current ones.
void TakeCharacterHues(int slot);

// The first login screen: the logical screen becomes 640 x 480; its child is the account login.
class CMainMenuGump : public CGump {
 public:
  CMainMenuGump();
  ~CMainMenuGump() override;
  int HitTest(int x, int y) override;
  void Update() override;
  int IsGameViewRelative() const override { return 1; }
};

// The account login: the account name and password fields and the OK button that connects and
// sends the account login.
class CAcctLoginGump : public CGump {
 public:
  CAcctLoginGump();
  ~CAcctLoginGump() override;
  int HitTest(int x, int y) override;
  void HandleKey(int key) override;
  void HandleTab() override;
  void HandleAccept() override;
  int IsAcctLoginGump() const override { return 1; }
  int IsGameViewRelative() const override { return 1; }

  CFramedInputControlGump* accountField = nullptr;
  CFramedInputControlGump* passwordField = nullptr;
  CButtonGump* okButton = nullptr;
};
// The OK button of the account login (the screen that owns it).
void OnAcctLoginOk(CGump* screen);

// The server selection, one row per server of the table; a click on a row, or Enter for the
// remembered server, selects it.
class CServerListGump : public CGump {
 public:
  static constexpr int kRowHeight = 24;
  CServerListGump();
  ~CServerListGump() override;
  int HitTest(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleKey(int key) override;
  void HandleAccept() override;
  int IsGameViewRelative() const override { return 1; }
  // Remembers the server, tells the login server (0xA0) and closes the screen.
  void SelectServer(int index);
  // The table position of each row, nearest time zone first.
  int rowOrder[kServerTableCapacity] = {};
  int rowCount = 0;
  int rememberedIndex = 0;
};

// The character selection: one row per character; a click on a row or Enter plays it.
class CLoginGump : public CGump {
 public:
  static constexpr int kRowHeight = 24;
  CLoginGump();
  ~CLoginGump() override;
  int HitTest(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleKey(int key) override;
  void HandleAccept() override;
  int IsGameViewRelative() const override { return 1; }
  void AddCharacter(const char* name, int slot);
  void RemoveCharacter(int slot);
  // No character to choose: the character creation starts (here: a message box says it cannot).
  void NewCharacter();
  // Plays the character at a row position.
  void PlayAt(int position);

  // Paints the rows into the screen's picture.
  void Repaint();

  int count = 0;
  int selected = 0;
  int keys[kCharacterTableSlots] = {-1, -1, -1, -1, -1};
  char names[kCharacterTableSlots][31] = {};
};

// Makes the screen the current character selection and shows it; with no character in it, the
// character creation starts instead.
void ShowCharacterSelection(CLoginGump* screen);

// The frame buttons of the login screens (here the quit button).
void AddLoginFrameButtons(CGump* screen);

// The login-screen pointers (the main menu's is g_MainMenuGump of the graphic manager; the waiting
// box is CGumpManager::LoginBox). Each screen clears its own pointer when it dies.
struct LoginScreenPointers {
  CAcctLoginGump* accountLogin = nullptr;
  CServerListGump* serverList = nullptr;
  CLoginGump* characterSelection = nullptr;
  CGump* professionPage = nullptr;
  CGump* appearancePage = nullptr;
  CGump* cityMap = nullptr;
};
LoginScreenPointers& LoginScreens();

// The account login screen made inactive (hidden) or active again (shown).
void SetAccountLoginActive(bool active);
// Builds a main menu, keeps it in g_MainMenuGump and links it at the front (an old one is deleted).
void OpenMainMenu();

namespace login_screens {
void ResetForTests();
}  // namespace login_screens
