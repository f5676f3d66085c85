// Gaming-room sessions on a fake clock that the session threads advance themselves: the start
// report repeated once a period, the end report even without a start, a second session stopping
// the first, the 5,000 ms wait for a service that hangs, the stored id, the body's bytes, and the
// reports reaching the shard's usage service over HTTP.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/ks_report.h"
#include "net/igr_session.h"
#include "platform/http_post.h"
#include "platform/settings_store.h"
#include "tests/support/program_folder.h"
#include "tools/testshard/lib/usage_service.h"

namespace {

// Runs the KSIGR session threads against a replaceable transport that notes each report with the
// fake time of its sending; the tests wait on those notes, then check order and spacing. Fake time
// moves only by the sleeps made through the transport, so periods can be compared to the
// millisecond while real time serves just to end a failing run. The fixture resets KSIGR, installs
// the transport and creates the list mutex before a test, and afterwards drains the session
// threads while the fake still exists. The last test leaves the fake aside and posts over loopback
// to a usage service stepped by its own thread.
constexpr uint32_t kLoopback = 0x7F000001u;

// The reports the threads sent, on a clock that only moves when a thread sleeps.
struct FakeService {
  // Guards reports and released. The clock is atomic because threads read and advance it without
  // this lock; answer and hangOnEnd are set before a session starts.
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::pair<uint32_t, std::string>> reports;  // (fake time, command)
  // The starting value has no weight: the tests compare only differences between times.
  std::atomic<uint32_t> now{50000};
  bool answer = true;
  bool hangOnEnd = false;
  bool released = false;

  // The three functions capture this object, so it has to outlive every session thread that may
  // still call them.
  KSIGR::Transport Transport() {
    KSIGR::Transport t;
    t.send = [this](uint32_t, uint16_t, const std::string& body) {
      std::unique_lock<std::mutex> g(mutex);
      std::string command = testshard::ReportField(body, "command");
      reports.push_back({now.load(), command});
      changed.notify_all();
      // The report is already recorded and announced here, so a test can see it while the sender
      // hangs. The wait gives up the mutex, which lets the test go on inspecting the reports, and
      // once released is set later end reports pass straight through.
      if (command == "IGRENDGAME" && hangOnEnd) changed.wait(g, [this] { return released; });
      return answer;
    };
    t.now = [this] { return now.load(); };
    t.sleep = [this](uint32_t ms) {
      // Every sleeper adds its own time to the one clock. Two threads that each sleep 100 ms move
      // it by 200, so a test with several sleepers has to allow some slack.
      now += ms;
      std::this_thread::yield();
    };
    return t;
  }
  // Waits in real time until the condition over the reports holds. The bound only ends a failing
  // test: a loaded machine running the sanitizer build can take seconds for the session thread's
  // few hundred fake-clock steps, so it is generous.
  bool WaitFor(const std::function<bool()>& done) {
    std::unique_lock<std::mutex> g(mutex);
    return changed.wait_for(g, std::chrono::seconds(60), done);
  }
  // Takes no lock itself: the WaitFor conditions that call it run with the mutex already held, and
  // locking it again would deadlock.
  std::size_t Count(const std::string& command) {
    std::size_t n = 0;
    for (auto& r : reports) n += r.second == command ? 1 : 0;
    return n;
  }
  void Release() {
    std::lock_guard<std::mutex> g(mutex);
    // Set under the mutex, so a sender that has just tested the flag cannot miss the wake-up. The
    // flag stays set, which makes a second call harmless.
    released = true;
    changed.notify_all();
  }
};

// The space in the name and the & and = in the context id are there to make the form encoding
// visible in the body.
IgrSession Session(uint32_t heartbeat = 30, const char* id = "ROOM-1") {
  IgrSession s;
  s.userName = "player one";
  s.serviceNumber = 4;
  s.heartbeatPeriod = heartbeat;
  s.igrID = id;
  s.contextID = "ctx&=1";
  s.serviceID = 17;
  return s;
}

class IgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseFreshProgramFolder("igr");
    ASSERT_TRUE(platform::SetSetting("IgrUsageService", "127.0.0.1,4999"));
    KSIGR::ResetForTests();
    KSIGR::SetTransportForTests(service.Transport());
    KSIGR::CreateListMutex();
  }
  void TearDown() override {
    // Must come before the drain: a thread held in its end report cannot leave the session list,
    // and the loop would run to its limit.
    service.Release();
    // At 2 ms a round this allows at least 30 seconds of real time. The stop is asked for again in
    // each round, until the list is empty.
    for (int i = 0; i < 15000 && KSIGR::SessionCount() > 0; ++i) {
      KSIGR::StopAllSessions();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(KSIGR::SessionCount(), 0);
    KSIGR::ResetForTests();
  }
  FakeService service;
};

TEST_F(IgrTest, AFailingStartIsRepeatedOnceAPeriodAndTheEndGoesOutEvenWithoutAStart) {
  service.answer = false;
  KSIGR::StartSession(Session(30));
  ASSERT_TRUE(service.WaitFor([&] { return service.Count("IGRSTARTGAME") >= 4; }));
  KSIGR::StopAllSessions();
  ASSERT_TRUE(service.WaitFor([&] { return service.Count("IGRENDGAME") == 1; }));
  std::vector<std::pair<uint32_t, std::string>> r = service.reports;
  // Leaves out the first report, which has no predecessor, and the last, which is the end report
  // and is not tied to the period. With four starts and an end, indexes 1 to 3 are compared.
  for (std::size_t i = 1; i + 1 < r.size(); ++i) {
    ASSERT_EQ(r[i].second, "IGRSTARTGAME");
    EXPECT_EQ(r[i].first - r[i - 1].first, 30000u) << "one period from the last attempt, never sooner";
  }
  EXPECT_EQ(r.back().second, "IGRENDGAME");
  EXPECT_EQ(service.Count("IGRHEARTBEAT"), 0u);
}

TEST_F(IgrTest, AZeroPeriodStillWaitsASecondBetweenReports) {
  service.answer = false;
  KSIGR::StartSession(Session(0));
  ASSERT_TRUE(service.WaitFor([&] { return service.Count("IGRSTARTGAME") >= 3; }));
  KSIGR::StopAllSessions();
  ASSERT_TRUE(service.WaitFor([&] { return service.Count("IGRENDGAME") == 1; }));
  EXPECT_GE(service.reports[1].first - service.reports[0].first, KSIGR::kShortestWaitMs);
}

TEST_F(IgrTest, HeartbeatsFollowASuccessfulStartAndASecondSessionStopsTheFirst) {
  KSIGR::StartSession(Session(10, "ROOM-1"));
  ASSERT_TRUE(service.WaitFor([&] { return service.Count("IGRHEARTBEAT") >= 2; }));
  EXPECT_EQ(service.Count("IGRSTARTGAME"), 1u);
  EXPECT_EQ(service.reports[1].first - service.reports[0].first, 10000u);

  KSIGR::StartSession(Session(10, "ROOM-2"));
  ASSERT_TRUE(service.WaitFor([&] { return service.Count("IGRENDGAME") == 1 && service.Count("IGRSTARTGAME") == 2; }));
  // The end report is recorded before its thread leaves the list, so the count may still be 2 at
  // this point and is polled.
  for (int i = 0; i < 15000 && KSIGR::SessionCount() != 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(KSIGR::SessionCount(), 1) << "the first thread took itself out of the list";
}

TEST_F(IgrTest, WaitingForTheSessionsEndsAfter5000MsWhenTheServiceHangs) {
  KSIGR::WaitForAllSessions();  // none: returns at once
  service.hangOnEnd = true;
  KSIGR::StartSession(Session(30));
  // The start has to be seen first, so that the wait below meets a session that is really running.
  ASSERT_TRUE(service.WaitFor([&] { return service.Count("IGRSTARTGAME") == 1; }));
  uint32_t before = service.now.load();
  KSIGR::WaitForAllSessions();
  uint32_t waited = service.now.load() - before;
  EXPECT_GE(waited, KSIGR::kWaitForSessionsMs);
  // The extra 2000 ms leaves room for the size of the sleep steps and for sleeps of the session
  // thread, which move the same clock.
  EXPECT_LT(waited, KSIGR::kWaitForSessionsMs + 2000) << "bounded, whatever the thread does";
  EXPECT_EQ(KSIGR::SessionCount(), 1) << "still in its end report";
  service.Release();
}

TEST_F(IgrTest, TheStoredIdIsReadWithinItsBufferAndAConfirmedIdReplacesIt) {
  std::vector<std::string> lines;
  // The sink holds a reference to lines, so it is taken out again before lines goes out of scope.
  KSReport::SetSinkForTests([&](ReportLevel, const std::string& t) { lines.push_back(t); });
  struct Case {
    std::size_t length;
    bool read;
    bool logged;
  } cases[] = {{1022, true, false}, {1023, false, true}, {1024, false, false}};
  for (const Case& c : cases) {
    // Without a reset, an id loaded in the round before could make IsActive true for a length that
    // was refused.
    KSIGR::ResetForTests();
    lines.clear();
    ASSERT_TRUE(platform::SetSetting("noid", std::string(c.length, 'n')));
    EXPECT_EQ(KSIGR::LoadIgrId(), c.read) << c.length;
    EXPECT_EQ(KSIGR::IsActive(), c.read) << c.length;
    bool logged = std::find(lines.begin(), lines.end(), "KSIGR::GetRegKey: temp >= MAX_LENGTH.\n") != lines.end();
    EXPECT_EQ(logged, c.logged) << c.length;
  }
  KSReport::SetSinkForTests(nullptr);

  // The loop above has reset KSIGR since SetUp, so the transport and the list mutex are put back
  // before a confirmed session is handed in.
  KSIGR::ResetForTests();
  KSIGR::SetTransportForTests(service.Transport());
  KSIGR::CreateListMutex();
  platform::SetSetting("noid", "OLD-ROOM");
  platform::SetSetting("nourl", "http://room.example/");
  EXPECT_TRUE(KSIGR::CheckRegistry());
  EXPECT_EQ(KSIGR::GetUrl(), "http://room.example/");
  KSIGR::OnServerConfirm(Session(30, "NEW-ROOM"));
  EXPECT_EQ(KSIGR::GetIgrId(), "NEW-ROOM");
  EXPECT_EQ(platform::GetSetting("noid").value_or(""), "NEW-ROOM");
}

TEST(IgrReport, TheBodyIsFormEncodedAndAtMost2047Characters) {
  EXPECT_EQ(KSIGR::ReportBody("IGRSTARTGAME", Session()),
            "command=IGRSTARTGAME&username=player%20one&igrID=ROOM-1&contextID=ctx%26%3D1&serviceID=17");
  // The name alone is longer than the limit, so this checks the bound on the whole body, not on a
  // single field.
  IgrSession big = Session();
  big.userName = std::string(3000, 'u');
  EXPECT_EQ(KSIGR::ReportBody("IGRHEARTBEAT", big).size(), 2047u);
}

// The real reports over HTTP to the shard's usage service: delivered when it answers 200, not
// when it answers 500, and not (within the time asked) when it never answers.
TEST(IgrUsageService, ReportsReachTheServiceAndOnlyA2xxCountsAsDelivered) {
  testshard::UsageService usage;
  // Port 0 lets the system choose a free port; Port() then tells the senders which one it was.
  ASSERT_TRUE(usage.Listen(0));
  std::atomic<bool> stop{false};
  std::thread server([&] {
    while (!stop) {
      usage.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  std::string body = KSIGR::ReportBody("IGRSTARTGAME", Session());
  EXPECT_TRUE(SendPingMessage(kLoopback, usage.Port(), body.c_str(), static_cast<int>(body.size())));
  usage.SetMode(testshard::UsageService::Mode::Fail);
  EXPECT_FALSE(SendPingMessage(kLoopback, usage.Port(), body.c_str(), static_cast<int>(body.size())));
  usage.SetMode(testshard::UsageService::Mode::Hang);
  auto start = std::chrono::steady_clock::now();
  // Posts directly because this call takes a time limit, here 150 ms. A result of 0 stands for no
  // answer, and the bound of one second below shows that the limit was kept.
  EXPECT_EQ(platform::HttpPost(kLoopback, usage.Port(), "/usage", body, 150), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  stop = true;
  // The reports are read only after the join, when no other thread is stepping the service.
  server.join();
  // All three posts arrived, also the one answered with a failure and the one never answered:
  // receipt and delivery are separate things.
  ASSERT_EQ(usage.Reports().size(), 3u);
  EXPECT_EQ(usage.Reports()[0], body);
  EXPECT_FALSE(SendPingMessage(0, 1, body.c_str(), static_cast<int>(body.size()))) << "no service";
}

}  // namespace
