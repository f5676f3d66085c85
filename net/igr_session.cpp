/*
 * Reports game sessions to a usage service over HTTP, with one detached thread per session.
 * StartSession asks older sessions to stop, lists the new one and starts SessionThread, which
 * reports the start until it is accepted, then sends heartbeats, then the end, and last takes
 * itself off the list. Stopping is a flag that the thread looks at while it waits. Nobody joins
 * the threads, so WaitForAllSessions watches their flags for a limited time. The list, the stored
 * id and URL and the transport share one registry.
 */
#include "net/igr_session.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/address_setting.h"
#include "core/ks_report.h"
#include "platform/clock.h"
#include "platform/http_post.h"
#include "platform/settings_store.h"
#include "platform/threads.h"

namespace {

// About the longest a waiting thread takes to notice its stop flag.
constexpr uint32_t kStopCheckMs = 100;
constexpr std::size_t kMaxBodyLength = 2047;

// One running session: its record and service, owned jointly by its thread and the list.
struct LiveSession {
  // The record, address, port and transport are filled before the thread starts and not changed
  // afterwards, so the thread reads them without the mutex.
  IgrSession record;
  uint32_t address = 0;
  uint16_t port = 0;
  KSIGR::Transport transport;
  std::mutex mutex;  // guards the three flags
  bool startResult = false;
  bool stop = false;
  bool ended = false;
  // Used by the session's own thread alone, so it needs no lock.
  uint32_t lastSuccess = 0;
};

struct Registry {
  std::mutex listMutex;  // guards the list; taken before any session's mutex
  // WaitForAllSessions returns at once, without stopping anything, until CreateListMutex has set
  // this.
  bool listMutexMade = false;
  std::vector<std::shared_ptr<LiveSession>> sessions;
  std::string storedId;
  std::string url;
  bool active = false;
  KSIGR::Transport transport;
};
// Never freed: a session thread still running at exit takes the list mutex last of all.
Registry& R() {
  static Registry* r = new Registry;
  return *r;
}

KSIGR::Transport RealTransport() {
  KSIGR::Transport t;
  t.send = [](uint32_t address, uint16_t port, const std::string& body) {
    return SendPingMessage(address, port, body.c_str(), static_cast<int>(body.size()));
  };
  t.now = [] {
    using namespace std::chrono;
    // Cut to 32 bits, the clock wraps after about 49.7 days; callers only use unsigned
    // differences, which stay right across a wrap.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  };
  t.sleep = [](uint32_t ms) { platform::SleepMs(ms); };
  return t;
}

const KSIGR::Transport& CurrentTransport() {
  Registry& r = R();
  // Filled on first use, so a transport set earlier by a test is kept.
  if (!r.transport.send) r.transport = RealTransport();
  return r.transport;
}

bool StopAsked(LiveSession& s) {
  std::lock_guard<std::mutex> g(s.mutex);
  return s.stop;
}

// Waits until `period` ms have passed since `from`, looking at the stop flag every 100 ms; true
// when the session was stopped meanwhile.
bool WaitFrom(LiveSession& s, uint32_t from, uint32_t period) {
  for (;;) {
    // Checked before the time, so a stop wins even when the period is already over.
    if (StopAsked(s)) return true;
    uint32_t elapsed = s.transport.now() - from;
    if (elapsed >= period) return false;
    // Sleeps no longer than what is left: a period of 250 ms is waited as 100, 100 and 50.
    s.transport.sleep(std::min(kStopCheckMs, period - elapsed));
  }
}

bool Report(LiveSession& s, const char* command) {
  // Address 0 means no service is set. The start report then keeps failing, and the thread just
  // waits from period to period until it is stopped.
  if (s.address == 0) return false;
  return s.transport.send(s.address, s.port, KSIGR::ReportBody(command, s.record));
}

// The session's thread. Every wait counts from the last attempt, so a failing service is asked
// once a period and never in a tight loop.
void SessionThread(std::shared_ptr<LiveSession> session) {
  LiveSession& s = *session;
  platform::LowerCurrentThreadPriority();
  // Multiplied in 64 bits: a heartbeat period of 5000000 gives 5000000000 ms, which 32 bits cannot
  // hold, and is then capped at 0x7FFFFFFF. The lower bound keeps a period of 0 from becoming a
  // tight loop.
  uint64_t periodMs = std::max<uint64_t>(uint64_t{s.record.heartbeatPeriod} * 1000u, KSIGR::kShortestWaitMs);
  uint32_t period = static_cast<uint32_t>(std::min<uint64_t>(periodMs, 0x7FFFFFFFu));

  bool stopped = false, started = false;
  for (;;) {
    // Taken before the report, so the time spent on a slow request counts towards the period.
    uint32_t attempt = s.transport.now();
    if (Report(s, "IGRSTARTGAME")) {
      s.lastSuccess = s.transport.now();
      started = true;
      break;
    }
    if (WaitFrom(s, attempt, period)) {
      stopped = true;
      break;
    }
  }
  {
    std::lock_guard<std::mutex> g(s.mutex);
    s.startResult = started;
  }
  // After an accepted start, the first heartbeat is due one period later. A session stopped before
  // that skips the loop.
  uint32_t lastAttempt = s.lastSuccess;
  while (!stopped) {
    if (WaitFrom(s, lastAttempt, period)) break;
    lastAttempt = s.transport.now();
    // A failed heartbeat is not repeated early; the next one comes after a full period.
    if (Report(s, "IGRHEARTBEAT")) s.lastSuccess = s.transport.now();
  }
  // Sent once, even when no start was accepted, and its result does not matter.
  Report(s, "IGRENDGAME");
  {
    std::lock_guard<std::mutex> g(s.mutex);
    // Set after the end report, so WaitForAllSessions gives that report time to go out.
    s.ended = true;
  }
  Registry& r = R();
  // The session's mutex is already released here, which keeps the order of list first, session
  // second. The thread's own shared pointer keeps the session alive after the erase.
  std::lock_guard<std::mutex> g(r.listMutex);
  r.sessions.erase(std::remove(r.sessions.begin(), r.sessions.end(), session), r.sessions.end());
}

// A settings-store value as the program's 1024-byte buffer reads it: a value that fills the buffer
// with its terminator is refused with a log line, a longer one does not fit and is not read.
bool ReadStoreValue(const char* name, std::string& out) {
  std::optional<std::string> value = platform::GetSetting(name);
  if (!value || value->empty()) return false;
  // With a 1024-byte buffer, 1022 characters are the most accepted; 1023 are refused with the log
  // line and 1024 or more silently.
  if (value->size() + 1 >= KSIGR::kMaxRegistryValue) {
    if (value->size() + 1 == KSIGR::kMaxRegistryValue) KSReport::message("KSIGR::GetRegKey: temp >= MAX_LENGTH.\n");
    return false;
  }
  out = *value;
  return true;
}

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

// Escapes bytes, not characters: "a&b" becomes "a%26b", so a value cannot start a new field, and a
// space becomes "%20".
std::string FormEncoded(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (Unreserved(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

}  // namespace

std::string KSIGR::ReportBody(const char* command, const IgrSession& session) {
  std::string body = std::string("command=") + FormEncoded(command ? command : "") +
                     "&username=" + FormEncoded(session.userName) + "&igrID=" + FormEncoded(session.igrID) +
                     "&contextID=" + FormEncoded(session.contextID) + "&serviceID=" +
                     std::to_string(session.serviceID);
  // The cut is made on the finished body, so an overlong one loses its end, with the service id
  // first.
  if (body.size() > kMaxBodyLength) body.resize(kMaxBodyLength);
  return body;
}

bool KSIGR::LoadIgrId() {
  Registry& r = R();
  if (!ReadStoreValue("noid", r.storedId)) return false;
  // Set on success only; a failed load leaves an earlier true as it is.
  r.active = true;
  return true;
}

bool KSIGR::LoadIgrUrl() { return ReadStoreValue("nourl", R().url); }

bool KSIGR::CheckRegistry() {
  // Both loads run before the results are joined, so a missing id does not keep the URL from being
  // read.
  bool id = LoadIgrId();
  bool url = LoadIgrUrl();
  return id && url;
}

const std::string& KSIGR::GetUrl() { return R().url; }
const std::string& KSIGR::GetIgrId() { return R().storedId; }
bool KSIGR::IsActive() { return R().active; }

void KSIGR::CreateListMutex() {
  Registry& r = R();
  std::lock_guard<std::mutex> g(r.listMutex);
  r.listMutexMade = true;
}

void KSIGR::OnServerConfirm(const IgrSession& session) {
  Registry& r = R();
  // The copy in memory changes only when the store took the new id, so a failed write is tried
  // again at the next confirm. The session starts either way.
  if (session.igrID != r.storedId && platform::SetSetting("noid", session.igrID)) r.storedId = session.igrID;
  StartSession(session);
}

void KSIGR::StartSession(const IgrSession& session) {
  Registry& r = R();
  r.active = true;
  auto live = std::make_shared<LiveSession>();
  live->record = session;
  live->transport = CurrentTransport();
  if (!ReadAddressSetting("IgrUsageService", live->address, live->port))
    KSReport::warning("KSIGR::StartSession: no usage service is set (\"IgrUsageService\"); its reports go nowhere.\n");
  {
    // Stopping the older sessions and adding the new one under one lock leaves at most one listed
    // session without a stop flag. An older one may still send its end report after the new one's
    // start.
    std::lock_guard<std::mutex> g(r.listMutex);
    for (auto& older : r.sessions) {
      std::lock_guard<std::mutex> s(older->mutex);
      older->stop = true;
    }
    r.sessions.push_back(live);
  }
  // The thread gets its own copy of the shared pointer, so the session outlives this call.
  std::thread(&SessionThread, live).detach();
}

void KSIGR::StopAllSessions() {
  Registry& r = R();
  std::lock_guard<std::mutex> g(r.listMutex);
  for (auto& s : r.sessions) {
    std::lock_guard<std::mutex> l(s->mutex);
    s->stop = true;
  }
}

void KSIGR::WaitForAllSessions() {
  Registry& r = R();
  {
    std::lock_guard<std::mutex> g(r.listMutex);
    if (!r.listMutexMade) return;
  }
  StopAllSessions();
  const Transport& t = CurrentTransport();
  uint32_t start = t.now();
  for (;;) {
    bool allEnded = true;
    {
      std::lock_guard<std::mutex> g(r.listMutex);
      for (auto& s : r.sessions) {
        std::lock_guard<std::mutex> l(s->mutex);
        // Sessions started after the stop request have no stop flag and are not waited for; those
        // already off the list count as ended.
        if (s->stop && !s->ended) allEnded = false;
      }
    }
    if (allEnded || t.now() - start >= kWaitForSessionsMs) return;
    // Sleeps with no lock held, so that ending threads can set their flag and leave the list.
    t.sleep(kStopCheckMs);
  }
}

int KSIGR::SessionCount() {
  Registry& r = R();
  std::lock_guard<std::mutex> g(r.listMutex);
  return static_cast<int>(r.sessions.size());
}

void KSIGR::SetTransportForTests(Transport transport) {
  Registry& r = R();
  // Running sessions hold their own copy, so this reaches only sessions started later.
  r.transport = std::move(transport);
}

void KSIGR::ResetForTests() {
  Registry& r = R();
  // The session list is left alone; threads still running take themselves off it.
  std::lock_guard<std::mutex> g(r.listMutex);
  r.storedId.clear();
  r.url.clear();
  r.active = false;
  r.listMutexMade = false;
  r.transport = Transport{};
}

bool SendPingMessage(uint32_t address, uint16_t port, const char* body, int bodyLength) {
  if (address == 0 || !body || bodyLength < 0) return false;
  // The length decides how much is sent, so the body needs no terminator.
  int status = platform::HttpPost(address, port, "/usage", std::string(body, static_cast<std::size_t>(bodyLength)),
                                  KSIGR::kReportTimeoutMs);
  // Any 2xx status counts as accepted: 204 is true, 302 and 404 are false.
  return status >= 200 && status <= 299;
}
