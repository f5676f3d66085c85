#pragma once
// Tests of the program as it starts itself: each runs in a child process (a death test) that goes
// through the program's own start-up, headless on the sample installation, up to its main loop, then
// checks what the started program does. The child reports every failed check on stderr and exits 1
// when any failed.
#include <string>

namespace programtest {

// In the child: the program's start-up (a fresh headless platform, a 1024 x 768 desktop).
void StartTheProgram();
// In the child: runs the program's main loop passes until the message queue is empty (the size
// messages of the window, presents asked by the cursor timer).
void PumpMessages();

class ChildChecks {
 public:
  // Records a failed check when ok is false.
  bool Expect(bool ok, const std::string& what);
  [[noreturn]] void End();

 private:
  bool ok_ = true;
};

}  // namespace programtest
