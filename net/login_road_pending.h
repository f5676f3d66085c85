#pragma once
// PENDING: the least forms of the login road's network services the login screens call, until the
// login sequence and its handlers are part of the program. Delete this pair of files then and
// include the real headers (the names and signatures are the same).
#include <cstdint>
#include <string>

class CGump;

// The login sequence's flags the screens clear and read.
struct LoginSequenceState {
  uint32_t chosenAddress = 0;
  uint16_t chosenPort = 0;
  // 1 once the game login has gone out; cleared by every way back to the login screens.
  int gameServer = 0;
  int atLoginScreens = 0;
  // The character list's flag word.
  uint32_t featureFlags = 0;
};
LoginSequenceState& LoginState();

// Connects to a login server (each configured one in turn from a random start) and makes its
// connection the main one with a fresh session record; 1 on success or when the main connection
// is open already, 0 when every attempt failed.
int ConnectLoginServer();
// "Verifying Account... " owned by the account login, then the account login 0x80.
int VerifyAccount(const char* account, const char* password, uint8_t nextLoginKey);
// "Entering Eldmere...", the login count written back, then the character login 0x5D.
void PlayCharacter(const char* name, const char* ignored, uint32_t slot);

// The login sequence's message box (CGumpManager::LoginBox): a busy box without an answer, replacing
// the one shown before; its removal; and a message box with an OK button owned by a screen (with
// logOutOnClose its closing goes back to the account login).
void ShowLoginBusyBox(const char* text);
void CloseLoginBox();
void ShowLoginMessageBox(const char* text, CGump* owner, bool logOutOnClose);

// The shard ping list: none is ever made on the login road.
struct PingHost {
  uint32_t address = 0;
  uint32_t requests = 0, replies = 0, totalMs = 0;
};
class PingList {
 public:
  using Callback = void (*)();
  void SetCallback(Callback callback) { callback_ = callback; }
  void ClearCallback() { callback_ = nullptr; }
  bool GetHost(int, PingHost&) const { return false; }

 private:
  Callback callback_ = nullptr;
};
PingList* GetPingList();
void ShutdownPingList();

namespace login_road_pending {
void ResetForTests();
}  // namespace login_road_pending
