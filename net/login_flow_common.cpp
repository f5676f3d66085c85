/*
 * Works on the shared login record and a packet reader: composes the login window title, fills
 * character slots and matches shard names.
 */
#include "net/login_flow_common.h"

#include "net/login_sequence.h"
#include "net/program_hooks.h"

void SetLoginWindowTitle() {
  const LoginInfo& info = TheLoginInfo();
  std::string title = std::string(info.account) + " " + info.accountLastName;
  if (LoginState().gameServer) title += " (" + info.serverName + ")";
  NetProgram().setWindowTitle(title.c_str());
}

void ReadCharacterSlot(PacketReader& r, LoginInfo::CharacterSlot& slot) {
  // The slot fields hold 31 bytes for 30 on the wire, so a full-length name leaves room for a
  // terminator.
  r.TextInto(slot.name, sizeof slot.name, 30);
  r.TextInto(slot.password, sizeof slot.password, 30);
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}
