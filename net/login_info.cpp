/*
 * Keeps the one login record and fills its account part from the loaded settings; the server
 * lookup reads a record passed in.
 */
#include "net/login_info.h"

#include <cstring>

#include "core/app.h"
#include "core/config.h"

LoginInfo& TheLoginInfo() {
  static LoginInfo info;
  return info;
}

void CopyLoginText(char* out, std::size_t capacity, const char* text) {
  if (!out || capacity == 0) return;
  // At most capacity - 1 bytes are taken: a 40-character account leaves 31 in a 32-byte field, and
  // a null text leaves only zeros.
  const std::size_t n = text ? strnlen(text, capacity - 1) : 0;
  std::memset(out, 0, capacity);
  if (n) std::memcpy(out, text, n);
}

void LoadLoginInfoFromSettings() {
  LoginInfo& info = TheLoginInfo();
  const CApp& app = CApp::Instance();
  CopyLoginText(info.account, app.acctId.c_str());
  CopyLoginText(info.password, Config().rememberAcctPW ? app.acctPassword.c_str() : "");
  info.accountLastName = app.acctLastName;
  info.slot = app.defaultChar;
}

void TakeCharacterHues(int slot) {
  CApp& app = CApp::Instance();
  if (slot < 0 || slot >= kCharacterSlots) return;
  app.speechHue = app.speechHues[slot];
  app.emoteHue = app.emoteHues[slot];
}

const ServerTableEntry* FindServer(const LoginInfo& info, int index) {
  // The capacity bounds the loop too, so a larger serverCount cannot read past the table.
  for (int i = 0; i < info.serverCount && i < kServerTableCapacity; ++i) {
    const ServerTableEntry& e = info.servers[i];
    if (e.used && e.index == index && e.name[0]) return &e;
  }
  return nullptr;
}
