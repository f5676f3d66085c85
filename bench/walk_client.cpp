// Walking, measured in the started program: the program starts headless on a fresh sample
// installation, logs in through its own screens to the test shard (served in this process) and
// enters the world at 800 x 600, with the town's lamps and its walking people. Then, each in a
// process of its own:
//   walking  100 steps through the town, over the bridge and up the sloped hill and back (kRoute):
//            50 by the navigation keys, 50 by the right button held toward a cell;
//   rest     5 s standing in the world;
//   show     the shard's light and effect show running for 20 s (a request every 3.5 s), with the
//            show's packets the program dispatched and the most effects in flight at once, so a
//            show that never arrives shows;
//   window   10 s standing in the world in the real SDL window (run it under Xvfb), with the
//            music turned off as a player does in the options.
// For each it prints the main-loop pass time (the main thread's CPU time per pass: median, 99th
// percentile, worst), the CPU the process used per second of play (all threads; beside it the
// passes alone, and the program's threads without the shard's steps), and the peak resident memory.
// Goals: a walking pass's 99th percentile <= 4 ms, walking CPU <= 15% of one core, peak memory
// <= 150 MB; the window at rest <= 2% of one core.
// Usage: build/bench/walk_client [KIND...]   (default: walking rest show; bench/walk_client.sh pins
// it to a core and runs "window" under Xvfb), or build/bench/walk_client --in-process KIND (one kind
// without a fork, for heaptrack or massif).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/winmain.h"
#include "core/config.h"
#include "core/view_state.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_window.h"
#include "platform/key_translation.h"
#include "platform/messages.h"
#include "platform/present.h"
#include "platform/settings_store.h"
#include "gump/gump_manager.h"
#include "gump/input_control_gump.h"
#include "media/music_manager.h"
#include "net/dispatch_table.h"
#include "scene/light_levels.h"
#include "screens/login_screens.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/register_all.h"
#include "tools/testshard/lib/item_world.h"
#include "tools/testshard/lib/shard.h"
#include "world/map_manager.h"
#include "world/object_manager.h"
#include "world/player_movement.h"
#include "world/player_object.h"
#include "world/view_scroll.h"

namespace {

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
double ProcessCpuS() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}
double WallS() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The passes of one measured stretch.
struct Stretch {
  std::vector<double> passMs;
  double shardMs = 0;  // the main thread's CPU time in the shard served in this process
  double cpu0 = 0, wall0 = 0, cpu = 0, wall = 0;
  void Begin() {
    passMs.clear();
    shardMs = 0;
    cpu0 = ProcessCpuS();
    wall0 = WallS();
  }
  void End() {
    cpu = ProcessCpuS() - cpu0;
    wall = WallS() - wall0;
  }
};

Stretch* g_measuring = nullptr;
// Steps the shard has seen the player take, counted as its place changes.
int g_steps = 0;
int g_lastX = -1, g_lastY = -1;

// Main-loop passes with the shard's steps until `done` holds or `ms` have gone by.
bool Pump(testshard::Server& shard, const std::function<bool()>& done, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  int code = 0;
  while (std::chrono::steady_clock::now() < end) {
    const double t0 = ThreadCpuMs();
    if (!MainLoopPass(&code)) return false;
    if (g_measuring) g_measuring->passMs.push_back(ThreadCpuMs() - t0);
    const double s0 = ThreadCpuMs();
    shard.Step();
    // As the shard program's loop does: the torch bearer walks and, with the show on, its requests play.
    static const auto shardStart = std::chrono::steady_clock::now();
    shard.Show().Step(static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - shardStart).count()));
    if (g_measuring) g_measuring->shardMs += ThreadCpuMs() - s0;
    if (shard.Walk().X() != g_lastX || shard.Walk().Y() != g_lastY) {
      if (g_lastX >= 0) ++g_steps;
      g_lastX = shard.Walk().X();
      g_lastY = shard.Walk().Y();
    }
    if (done()) return true;
  }
  return false;
}

bool LogIn(testshard::Server& shard) {
  if (!shard.Listen(0)) return false;
  Config().showTips = false;
  Config().loginServers = {ServerAddress{"", 0x7F000001u, shard.Port(), true}};
  CAcctLoginGump* login = LoginScreens().accountLogin;
  if (!login) return false;
  login->passwordField->SetText("secret");
  OnAcctLoginOk(login);
  if (!Pump(shard, [] { return LoginScreens().serverList != nullptr; }, 5000)) return false;
  LoginScreens().serverList->HandleAccept();
  if (!Pump(shard, [] { return LoginScreens().characterSelection != nullptr; }, 5000)) return false;
  LoginScreens().characterSelection->HandleAccept();
  return Pump(shard, [] { return InGame() && ThePlayer() && GetObjectBySerial(testshard::items::kVendor); }, 5000);
}

// One press of a navigation key; true when the shard saw the player move (the first press toward a
// new direction only turns the player, so a second one follows).
bool StepByKey(testshard::Server& shard, int vk) {
  const int x = shard.Walk().X(), y = shard.Walk().Y();
  for (int press = 0; press < 2; ++press) {
    const int facing = shard.Walk().Facing();
    platform::headless::InjectMessage(platform::WM_KEYDOWN, static_cast<unsigned long long>(vk), 1);
    platform::headless::InjectMessage(platform::WM_KEYUP, static_cast<unsigned long long>(vk), 0xC0000001LL);
    Pump(shard,
         [&] {
           return (shard.Walk().X() != x || shard.Walk().Y() != y || shard.Walk().Facing() != facing) &&
                  PlayerWalk().length == 0;
         },
         5000);
    if (shard.Walk().X() != x || shard.Walk().Y() != y) return true;
  }
  return false;
}

// The screen point in the middle of a land cell's diamond.
void CellPoint(int x, int y, int z, int& sx, int& sy) {
  const ViewScroll& scroll = TheViewScroll();
  sx = (x - y + MapManager::Geometry().mapWidth) * 22 - scroll.x;
  sy = (x + y) * 22 - z * 4 + 22 - scroll.y;
}

// Holds the right button toward cell (dx, dy) from the player until `steps` steps were taken.
bool StepsByMouse(testshard::Server& shard, int dx, int dy, int steps) {
  const int goal = g_steps + steps;
  int sx = 0, sy = 0;
  CellPoint(shard.Walk().X() + dx, shard.Walk().Y() + dy, 0, sx, sy);
  const auto point = platform::MakePointParam(sx, sy);
  platform::headless::InjectMessage(platform::WM_MOUSEMOVE, 0, point);
  platform::headless::InjectMessage(platform::WM_RBUTTONDOWN, 0, point);
  const bool walked = Pump(shard, [&] { return g_steps >= goal; }, 30000);
  platform::headless::InjectMessage(platform::WM_RBUTTONUP, 0, point);
  Pump(shard, [] { return PlayerWalk().length == 0; }, 2000);
  return walked;
}

// What the show sent that the program dispatched, by packet id, and the most effects in flight.
struct ShowSeen {
  int byId[256] = {};
  size_t peakEffects = 0;
};
ShowSeen g_show;

size_t EffectsInFlight() {
  size_t n = 0;
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (g->IsMissileGump()) ++n;
  return n;
}

void ReportShow() {
  std::printf("show     dispatched: global light 0x4F %d, effects 0x70 %d 0xC0 %d 0xC7 %d; "
              "weather 0x65 %d, sound 0x54 %d, music 0x6D %d, animation 0x6E %d; most effects in flight %zu; "
              "global light now %d\n",
              g_show.byId[0x4F], g_show.byId[0x70], g_show.byId[0xC0], g_show.byId[0xC7], g_show.byId[0x65],
              g_show.byId[0x54], g_show.byId[0x6D], g_show.byId[0x6E], g_show.peakEffects,
              static_cast<int>(GlobalLightLevel()));
}

// The route from the start (1000, 1000), by the navigation keys: round the shard's wall (x 997,
// y 998-1002) and west over the bridge (the river is x 990-991, the bridge y 999-1001), back, then
// south-east up the sloped hill (its top is at 1016, 1014, two higher a ring) and back; then by the
// right button held toward a cell, up the hill and back twice.
struct Leg {
  const char* what;
  int vk;  // a navigation key, or 0 for the mouse toward (dx, dy) from the player
  int dx, dy;
  int steps;
};
const Leg kRoute[] = {
    {"keys: south, round the wall", platform::VK_END, 0, 0, 3},
    {"keys: west", platform::VK_HOME, 0, 0, 4},
    {"keys: north-west", platform::VK_UP, 0, 0, 2},
    {"keys: west over the bridge", platform::VK_HOME, 0, 0, 5},
    {"keys: east, back over it", platform::VK_NEXT, 0, 0, 5},
    {"keys: south-east", platform::VK_DOWN, 0, 0, 2},
    {"keys: east", platform::VK_NEXT, 0, 0, 4},
    {"keys: south-east up the hill", platform::VK_DOWN, 0, 0, 11},
    {"keys: north-west, down", platform::VK_UP, 0, 0, 11},
    {"keys: north, to the start", platform::VK_PRIOR, 0, 0, 3},
    {"mouse: south-east up the hill", 0, 4, 4, 13},
    {"mouse: north-west, down", 0, -4, -4, 13},
    {"mouse: south-east up the hill", 0, 4, 4, 12},
    {"mouse: north-west, down", 0, -4, -4, 12},
};

long PeakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void Report(const char* label, Stretch& s, int steps) {
  std::vector<double> p = s.passMs;
  std::sort(p.begin(), p.end());
  auto at = [&](double q) { return p.empty() ? 0.0 : p[std::min(p.size() - 1, static_cast<size_t>(q * p.size()))]; };
  std::printf("%-8s passes %6zu  pass ms: median %.3f  p99 %.3f  worst %.3f  cpu %.2f%% of one core over %.1f s",
              label, p.size(), at(0.5), at(0.99), p.empty() ? 0.0 : p.back(), 100 * s.cpu / s.wall, s.wall);
  // The passes alone: the program's main thread without the shard served in this process.
  double passSum = 0;
  for (double ms : p) passSum += ms;
  std::printf(" (passes alone %.2f%%, the program without the shard %.2f%%)", s.wall > 0 ? passSum / 10 / s.wall : 0.0,
              s.wall > 0 ? (100 * s.cpu - s.shardMs / 10) / s.wall : 0.0);
  if (steps) std::printf("  steps %d", steps);
  std::printf("  peak rss %.1f MB\n", PeakRssKb() / 1024.0);
  std::fflush(stdout);
}

// In a child: starts the program on a fresh installation, enters the world and measures one kind.
[[noreturn]] void Run(const std::string& kind) {
  const std::string folder = std::filesystem::temp_directory_path() / ("kestra-walk-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  setenv("KESTRA_PROGRAM_DIR", folder.c_str(), 1);
  setenv("KESTRA_LOCK_DIR", folder.c_str(), 1);
  const bool window = kind == "window";
  platform::SelectBackend(window ? platform::BackendKind::Real : platform::BackendKind::Headless);
  if (window && !platform::InitRealVideo()) {
    std::fprintf(stderr, "window: no real video (run it under Xvfb)\n");
    std::_Exit(1);
  }
  platform::SetSetting("ExePath", folder + "/kestra");
  sampledata::RegisterAllWriters();
  sampledata::WriteInstallation(folder);
  {
    // The world at 800 x 600.
    std::ifstream in(folder + "/ks.cfg");
    std::stringstream text;
    text << in.rdbuf();
    std::string cfg = text.str();
    const std::string key = "GamePlayWindowSize=640x480";
    if (auto at = cfg.find(key); at != std::string::npos) cfg.replace(at, key.size(), "GamePlayWindowSize=800x600");
    std::ofstream(folder + "/ks.cfg") << cfg;
  }
  if (chdir(folder.c_str()) != 0) std::_Exit(2);
  testshard::ShardSettings settings;
  settings.account = "tester";
  settings.password = "secret";
  settings.answerLogout = true;
  testshard::Server shard(settings);
  shard.Show().PlayAll(kind == "show");
  StartProgram(1);
  if (!LogIn(shard)) {
    std::fprintf(stderr, "%s: the program did not enter the world\n", kind.c_str());
    std::_Exit(1);
  }
  Pump(shard, [] { return false; }, 1000);  // the town arrives
  std::printf("%-8s screen %d x %d\n", kind.c_str(), GetScreenWidth(), GetScreenHeight());
  Stretch s;
  g_measuring = &s;
  int steps = 0;
  int presented = 0;
  bool ok = true;
  s.Begin();
  if (kind == "walking") {
    const int start = g_steps;
    for (const Leg& leg : kRoute) {
      if (!ok) break;
      if (leg.vk)
        for (int i = 0; i < leg.steps && ok; ++i) ok = StepByKey(shard, leg.vk);
      else
        ok = StepsByMouse(shard, leg.dx, leg.dy, leg.steps);
      std::printf("walking  %-34s now at %d, %d, %d\n", leg.what, shard.Walk().X(), shard.Walk().Y(),
                  static_cast<int>(ThePlayer() ? ThePlayer()->z : 0));
    }
    steps = g_steps - start;
  } else if (kind == "show") {
    SetDispatchObserverForTests([](CGameSock&, PacketBytes packet) {
      if (!packet.empty()) ++g_show.byId[packet[0]];
    });
    Pump(shard, [] {
      g_show.peakEffects = std::max(g_show.peakEffects, EffectsInFlight());
      return false;
    }, 20000);
    SetDispatchObserverForTests(nullptr);
  } else if (window) {
    // The player turns the music off, then stands.
    Config().music = false;
    MusicManager::EnableMusic(false);
    Pump(shard, [] { return false; }, 500);
    s.Begin();
    const uint32_t shown = platform::PresentedFrameCount();
    Pump(shard, [] { return false; }, 10000);
    presented = static_cast<int>(platform::PresentedFrameCount() - shown);
  } else {
    Pump(shard, [] { return false; }, 5000);
  }
  s.End();
  g_measuring = nullptr;
  Report(kind.c_str(), s, steps);
  if (kind == "show") ReportShow();
  if (window)
    std::printf("window   music enabled %d, playing %d; frames presented %d\n", MusicManager::IsEnabled(),
                MusicManager::IsPlaying(), presented);
  if (!ok) std::fprintf(stderr, "%s: a step did not come (at %d, %d)\n", kind.c_str(), shard.Walk().X(), shard.Walk().Y());
  std::fflush(stdout);
  std::filesystem::remove_all(folder);
  std::_Exit(ok ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> kinds(argv + 1, argv + argc);
  // One kind in this process, for a memory profiler that does not follow a fork.
  if (kinds.size() == 2 && kinds[0] == "--in-process") Run(kinds[1]);
  if (kinds.empty()) kinds = {"walking", "rest", "show"};
  int failed = 0;
  for (const std::string& kind : kinds) {
    const pid_t child = fork();
    if (child == 0) Run(kind);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
  }
  return failed == 0 ? 0 : 1;
}
