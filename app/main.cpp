// kestra: the game client's program entry on Linux.
#include "app/winmain.h"
#include "platform/backend.h"
#include "platform/exit_registry.h"

int main() {
  platform::SelectBackend(platform::BackendFromEnvironment());
  if (!platform::InitRealVideo()) platform::SelectBackend(platform::BackendKind::Headless);
  // Registered first, so it runs after every other shutdown.
  platform::AtExit("ShutdownRealVideo", &platform::ShutdownRealVideo);
  int code = WinMain(1);
  platform::ExitProgram(code);
}
