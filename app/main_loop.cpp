#include "app/main_loop.h"

#include <ctime>

#include "app/frame.h"
#include "core/app.h"
#include "core/config.h"
#include "core/tick_source.h"
#include "core/translation_server.h"
#include "core/view_state.h"
#include "gump/gump_manager.h"
#include "windows/macro_run.h"
#include "gump/mouse_manager.h"
#include "media/music_manager.h"
#include "media/sound_manager.h"
#include "net/network.h"
#include "net/server_file_manager.h"
#include "net/speech_queue.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/periodic_timer.h"
#include "platform/process.h"
#include "scene/weather_manager.h"
#include "windows/path_walk.h"
#include "world/object_manager.h"
#include "world/player_movement.h"
#include "world/player_object.h"

namespace {

struct GameTickState {
  uint32_t last33 = 0;
  uint32_t lastSecond = 0;
  uint32_t lastWorld = 0;
  uint32_t schedulePoint = 0;
};
GameTickState& G() {
  static GameTickState s;
  return s;
}
GameStepObserver& Observer() {
  static GameStepObserver o;
  return o;
}
void Notify(GameStep step, uint32_t now) {
  if (Observer()) Observer()(step, now);
}

bool g_cursorTimerReentry = false;
// Calls of the cursor timer in a row that had nothing to draw (the timer thread's own count).
constexpr int kIdleCursorCallsBeforeRest = 8;
int g_idleCursorCalls = 0;
unsigned g_cursorTimerId = 0;

}  // namespace

uint32_t& GameTickSchedulePoint() { return G().schedulePoint; }
unsigned& CursorTimerId() { return g_cursorTimerId; }

void GameTick(bool drawless) {
  GameTickState& g = G();
  uint32_t now = TickSource();
  SampleGameTick(now, static_cast<int64_t>(std::time(nullptr)));
  Notify(drawless ? GameStep::DrawlessTick : GameStep::Tick, now);

  if (now - g.last33 >= 33u) {
    g.last33 = now;
    bool secondPassed = false;
    if (now - g.lastSecond >= 1000u) {
      g.lastSecond = now;
      AdvanceGameClock();
      secondPassed = true;
      Notify(GameStep::Second, now);
    }
    Notify(GameStep::Gump, now);
    MouseManager::Update();
    CGumpManager::Update();
    if (secondPassed) CObjectManager::AgeSavedBarks();
  }

  if (now - g.lastWorld < 76u) return;
  g.lastWorld = now;
  Notify(GameStep::World, now);
  DrainSpeechBudget(now);
  UpdateSpeechQueue();
  StepAlongPath();
  MusicManager::Update();
  SoundManager::Update();
  UpdatePlayerStep();
  CObjectManager::UpdateMovement();
  WeatherManager::Update();
  StepMacro();
  if (ArmDisarmWait() > 0) --ArmDisarmWait();
  if (!drawless) {
    Notify(GameStep::Frame, now);
    RenderFrame();
  }
  NetKeepAlive();
  if (CGumpManager::IsContainerQueueBusy()) CGumpManager::ReopenNextContainer();
}

bool MainLoopPass(int* quitCode) {
  CheckTickSourceDrift();
  if (ServerFileManager::IsEnabled() && InGame()) ServerFileManager::Update(false);
  SyncPlayerSerialFromLogin();

  platform::Message m;
  while (platform::PeekMessage(m)) {
    if (m.message == platform::WM_QUIT) {
      if (quitCode) *quitCode = static_cast<int>(static_cast<int64_t>(m.wParam));
      return false;
    }
    platform::TranslateAccelerator(m);
    platform::DispatchMessage(m);
    SoundManager::Update();
    LanguageTranslationServer::Packet::update();
  }
  // Once more on every pass, so that replies never wait for the next input message.
  LanguageTranslationServer::Packet::update();
  platform::ReapEndedChildren();

  NetService();
  SoundManager::Update();

  uint32_t now = TickSource();
  uint32_t interval = CApp::Instance().gameTickInterval;
  uint32_t& point = G().schedulePoint;
  uint32_t since = now - point;
  if (since >= interval) {
    if (since >= 2 * interval) {
      if (Config().frameSkipping) GameTick(true);
      GameTick(false);
      point = now;
    } else {
      GameTick(false);
      point += interval;
    }
  } else if (platform::PendingMessageCount() == 0) {
    // Nothing to do until the next tick: sleep until it is due; input or a posted message (the
    // cursor timer's) wakes the loop earlier. Data from the server waits for the next pass, which
    // comes before the tick that draws it.
    platform::WaitForMessage(interval - since);
  }
  return true;
}

int RunMainLoop() {
  InitTickSource();
  int code = 0;
  while (MainLoopPass(&code)) {
  }
  return code;
}

void CursorTimerProc(unsigned timerId, unsigned userValue) {
  if (!TryAcquireCursorTimerLock()) return;
  if (timerId == g_cursorTimerId && userValue == 1 && !g_cursorTimerReentry) {
    g_cursorTimerReentry = true;
    const bool drew = MouseManager::TimerRedraw();
    g_cursorTimerReentry = false;
    // While nothing the cursor's choice reads changes, the timer rests (its thread no longer wakes
    // 40 times a second for nothing); the mouse manager wakes it when something does.
    g_idleCursorCalls = drew ? 0 : g_idleCursorCalls + 1;
    if (g_idleCursorCalls >= kIdleCursorCallsBeforeRest) {
      g_idleCursorCalls = 0;
      platform::RestPeriodicTimer(timerId);
    }
  }
  ReleaseCursorTimerLock();
}

void SetGameStepObserverForTests(GameStepObserver observer) { Observer() = std::move(observer); }

void game_tick::ResetForTests() {
  G() = GameTickState{};
  GameClock::ResetForTests();
  g_cursorTimerReentry = false;
  g_idleCursorCalls = 0;
}
