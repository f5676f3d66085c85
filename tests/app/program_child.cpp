#include "tests/app/program_child.h"

#include <cstdio>
#include <cstdlib>

#include "app/main_loop.h"
#include "app/winmain.h"
#include "platform/headless/headless.h"
#include "platform/messages.h"
#include "tests/support/test_env.h"

namespace programtest {

void StartTheProgram() {
  testenv::UseFreshHeadlessPlatform();
  platform::headless::SetDesktop({32, 1024, 768});
  StartProgram(1);
}

void PumpMessages() {
  int code = 0;
  for (int pass = 0; pass < 100 && platform::PendingMessageCount() > 0; ++pass) MainLoopPass(&code);
}

bool ChildChecks::Expect(bool ok, const std::string& what) {
  if (!ok) {
    ok_ = false;
    std::fprintf(stderr, "failed: %s\n", what.c_str());
  }
  return ok;
}

void ChildChecks::End() {
  std::fflush(stderr);
  std::_Exit(ok_ ? 0 : 1);
}

}  // namespace programtest
