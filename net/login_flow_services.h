#pragma once
// What the login road and the shard switch ask of the parts beside them: the gaming-room session
// client, the server-stored client files, the hardware profile and the speech sender. The program's
// wiring installs every entry.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/hook.h"
#include "net/packet_codec.h"

// The gaming-room session a 0xCE packet confirms.
struct IgrSession {
  std::string accountName;
  uint32_t serviceNumber = 0;
  uint32_t heartbeatSeconds = 0;
  std::string igrId;      // at most 16 characters
  std::string contextId;  // at most 36 characters
  uint32_t serviceId = 0;
  std::string firstText;   // at most 256 characters
  std::string secondText;  // at most 256 characters
};

struct LoginFlowServices : HookTable {
  LoginFlowServices() : HookTable("LoginFlowServices") {}
  // Gaming-room logins: whether this is one, its stored id, a confirmed session, the wait for every
  // session's last report at exit.
  Hook<bool()> igrActive{this, "igrActive"};
  Hook<std::string()> igrStoredId{this, "igrStoredId"};
  Hook<void(const IgrSession& session)> igrServerConfirm{this, "igrServerConfirm"};
  Hook<void()> igrWaitForAllSessions{this, "igrWaitForAllSessions"};

  // Server-stored client files: enabling from the character list's flags (bit 1 in the low byte,
  // the flags shifted right by 9 above it), whether they are on, one file the server sent, the
  // player's choice about them, the verbose switch, and forgetting their state at logout.
  Hook<void(uint32_t value)> serverFilesSetEnabled{this, "serverFilesSetEnabled"};
  Hook<bool()> serverFilesEnabled{this, "serverFilesEnabled"};
  Hook<void(uint8_t slot, std::span<const uint8_t> compressed)> serverFilesReceive{this, "serverFilesReceive"};
  Hook<uint8_t()> serverFilesUserChoice{this, "serverFilesUserChoice"};
  Hook<void(uint8_t choice)> serverFilesSetUserChoice{this, "serverFilesSetUserChoice"};
  Hook<bool()> serverFilesVerbose{this, "serverFilesVerbose"};
  Hook<void()> serverFilesClearState{this, "serverFilesClearState"};

  // The hardware profile: the survey of this machine built as packet 0xA4 (false when there is
  // none), and the last profile sent, as stored and to be stored.
  Hook<bool(PacketBuffer& packet)> buildHardwareProfile{this, "buildHardwareProfile"};
  Hook<bool(std::vector<uint8_t>& packet)> loadHardwareProfile{this, "loadHardwareProfile"};
  Hook<void(std::span<const uint8_t> packet)> saveHardwareProfile{this, "saveHardwareProfile"};
  // The local time zone in hours, as the last survey found it.
  Hook<int32_t()> localTimeZoneHours{this, "localTimeZoneHours"};

  // 8-bit text sent as Unicode speech of a type on the main connection (a text command).
  Hook<void(const char* text, int type)> sendAsciiAsUnicodeSpeech{this, "sendAsciiAsUnicodeSpeech"};
};
LoginFlowServices& LoginServices();
