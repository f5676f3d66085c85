#pragma once
// KSIGR: the internet-gaming-room sessions. A client installed in a gaming room carries the room's
// id ("noid") and web address ("nourl") in the settings store; a present id makes every account
// login a gaming-room login. When the game server confirms a session (packet 0xCE), a thread of its
// own reports the session's start, a heartbeat once a period and its end to the usage service (the
// settings-store value "IgrUsageService", "address,port"); a new session stops the older ones.
//
// The threads never hold up the main loop, and never spin: every wait runs from the last attempt
// and lasts at least a second, and each report waits at most 2 s for the service. A thread still
// alive when the program exits touches only what it owns and the never-freed session list.
#include <cstdint>
#include <functional>
#include <string>

// One confirmed session, as the 0xCE handler fills it.
struct IgrSession {
  std::string userName;          // the account name, or "default"
  uint32_t serviceNumber = 0;    // first value of 0xCE
  uint32_t heartbeatPeriod = 0;  // seconds
  std::string igrID;             // up to 16 characters
  std::string contextID;         // up to 36 characters
  uint32_t serviceID = 0;
  std::string firstText;   // up to 256 characters
  std::string secondText;  // up to 256 characters
};

namespace KSIGR {

constexpr std::size_t kMaxRegistryValue = 1024;  // a value with its terminator must be shorter
constexpr uint32_t kWaitForSessionsMs = 5000;
constexpr uint32_t kReportTimeoutMs = 2000;
constexpr uint32_t kShortestWaitMs = 1000;

// Reads "noid" and "nourl"; true when both were read.
bool CheckRegistry();
bool LoadIgrId();
bool LoadIgrUrl();
const std::string& GetUrl();
const std::string& GetIgrId();
bool IsActive();
void CreateListMutex();

// Stores a new id when the record's differs, then starts the session.
void OnServerConfirm(const IgrSession& session);
void StartSession(const IgrSession& session);
// Asks every session to end (each still sends its end report).
void StopAllSessions();
// Stops every session and waits at most 5000 ms for their end reports.
void WaitForAllSessions();
// Sessions listed now (a session leaves the list when its thread ends).
int SessionCount();

// The report body: "command=%s&username=%s&igrID=%s&contextID=%s&serviceID=%u", each text value
// form-encoded, at most 2047 characters.
std::string ReportBody(const char* command, const IgrSession& session);

// How the threads send a report and keep time. The program posts to the usage service with
// SendPingMessage and keeps real time; tests put their own in place.
struct Transport {
  std::function<bool(uint32_t address, uint16_t port, const std::string& body)> send;
  std::function<uint32_t()> now;
  std::function<void(uint32_t ms)> sleep;
};
void SetTransportForTests(Transport transport);
void ResetForTests();

}  // namespace KSIGR

// The usage service's client: POSTs a report body to the service (address in host order), true
// when it answered 2xx within 2 s. The address comes from "IgrUsageService", read once when a
// session starts; the body says everything the service needs.
bool SendPingMessage(uint32_t address, uint16_t port, const char* body, int bodyLength);
