/*
 * Stands in for the desktop and the user's replies, with both kept in one state behind a mutex.
 * Shown boxes are recorded, and queued answers are used up first in, first out. PumpTimedEvents
 * has to be called repeatedly, since only there does a stop signal or an elapsed run time become a
 * WM_CLOSE in the message queue.
 */
#include "platform/headless/headless.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/messages.h"

namespace platform::headless {
namespace {

// Unset and empty both give the fallback; text that does not start with a number gives 0, as atoi
// does.
int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

struct State {
  std::mutex mutex;
  bool desktopSet = false;
  DesktopInfo desktop;
  std::vector<RecordedMessageBox> boxes;
  std::deque<int> answers;
};
State& S() {
  static State s;
  return s;
}

}  // namespace

void SetDesktop(const DesktopInfo& info) {
  std::lock_guard<std::mutex> g(S().mutex);
  S().desktop = info;
  S().desktopSet = true;
}

DesktopInfo Desktop() {
  std::lock_guard<std::mutex> g(S().mutex);
  // The environment is read on first use only, and not at all if SetDesktop came earlier.
  if (!S().desktopSet) {
    S().desktop.bitsPerPixel = EnvInt("KESTRA_HEADLESS_BPP", 32);
    S().desktop.width = EnvInt("KESTRA_HEADLESS_WIDTH", 1024);
    S().desktop.height = EnvInt("KESTRA_HEADLESS_HEIGHT", 768);
    S().desktopSet = true;
  }
  return S().desktop;
}

std::vector<RecordedMessageBox> MessageBoxes() {
  std::lock_guard<std::mutex> g(S().mutex);
  return S().boxes;
}

void ClearMessageBoxes() {
  std::lock_guard<std::mutex> g(S().mutex);
  S().boxes.clear();
  S().answers.clear();
}

void QueueMessageBoxAnswer(int answer) {
  std::lock_guard<std::mutex> g(S().mutex);
  S().answers.push_back(answer);
}

void RecordMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  {
    std::lock_guard<std::mutex> g(S().mutex);
    S().boxes.push_back({text, caption, flags});
  }
  // Subprocess tests read the boxes from stderr.
  std::fprintf(stderr, "[message box] %s: %s\n", caption.c_str(), text.c_str());
}

int NextMessageBoxAnswer(unsigned flags) {
  std::lock_guard<std::mutex> g(S().mutex);
  if (!S().answers.empty()) {
    int a = S().answers.front();
    S().answers.pop_front();
    return a;
  }
  // The low four bits hold the button set, the higher ones icons and options: 0x24 masks to 4,
  // MB_YESNO, and answers IDYES.
  return (flags & 0xF) == MB_YESNO ? IDYES : IDOK;
}

namespace {
// The handler only sets this flag, as locking or allocating inside a signal handler is not
// allowed; the next pump acts on it.
volatile std::sig_atomic_t g_terminateRequested = 0;
void OnTerminate(int) { g_terminateRequested = 1; }
}  // namespace

void PumpTimedEvents() {
  // The default of -1 turns the time limit off, while 0 closes on the first pump.
  static const int runMs = EnvInt("KESTRA_HEADLESS_RUN_MS", -1);
  static bool closed = false;
  static bool handlersInstalled = false;
  if (!handlersInstalled) {
    // A headless client has no window to close: SIGTERM and SIGINT close it the same way.
    handlersInstalled = true;
    std::signal(SIGTERM, OnTerminate);
    std::signal(SIGINT, OnTerminate);
  }
  if (closed) return;
  if (g_terminateRequested || (runMs >= 0 && SystemTickCount() >= static_cast<uint32_t>(runMs))) {
    // Latched, so later pumps do not post WM_CLOSE again.
    closed = true;
    InjectMessage(WM_CLOSE);
  }
}

void InjectMessage(unsigned message, unsigned long long wParam, long long lParam) {
  Message m;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  PostMessage(m);
}

}  // namespace platform::headless
