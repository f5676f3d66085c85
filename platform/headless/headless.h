#pragma once
// Controls of the headless backend for tests: the desktop it pretends to run on, the message boxes
// shown so far and the answers the next boxes give.
#include <string>
#include <vector>

#include "platform/display.h"

namespace platform::headless {

struct RecordedMessageBox {
  std::string text;
  std::string caption;
  unsigned flags = 0;
};

// Defaults come from KESTRA_HEADLESS_BPP, KESTRA_HEADLESS_WIDTH and KESTRA_HEADLESS_HEIGHT (32, 1024, 768).
void SetDesktop(const DesktopInfo& info);
DesktopInfo Desktop();

std::vector<RecordedMessageBox> MessageBoxes();
void ClearMessageBoxes();
// The answer of the next box (IDOK by default, or IDYES for a yes/no box).
void QueueMessageBoxAnswer(int answer);

// Puts a message into the queue as if the user had produced it.
void InjectMessage(unsigned message, unsigned long long wParam = 0, long long lParam = 0);

// With KESTRA_HEADLESS_RUN_MS set, the headless client is closed (WM_CLOSE) after that many
// milliseconds of the tick count, and on SIGTERM or SIGINT; called by the message pump.
void PumpTimedEvents();

void RecordMessageBox(const std::string& text, const std::string& caption, unsigned flags);
int NextMessageBoxAnswer(unsigned flags);

}  // namespace platform::headless
