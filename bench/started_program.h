#pragma once
// For the benchmarks that measure the started program: a fresh folder under /tmp holding the sample
// installation (and whatever the benchmark writes over it), made the program's folder, its lock
// folder and the working folder, and the program started there on the headless backend, once per
// process.
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>

#include "app/winmain.h"
#include "platform/backend.h"
#include "platform/settings_store.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/register_all.h"

namespace benchprogram {

// What a benchmark writes into the installation before the start; false when it could not.
using WriteMore = std::function<bool(const std::string& folder)>;

// False when the folder, the installation or what `more` writes could not be made; later calls
// return at once with what the first one did.
inline bool StartOnce(const std::string& tag, const WriteMore& more = {}) {
  static bool tried = false, started = false;
  if (tried) return started;
  tried = true;
  std::string pattern = "/tmp/kestra-bench-" + tag + "-XXXXXX";
  const char* folder = mkdtemp(pattern.data());
  if (!folder) return false;
  setenv("KESTRA_PROGRAM_DIR", folder, 1);
  setenv("KESTRA_LOCK_DIR", folder, 1);
  platform::SetSetting("ExePath", std::string(folder) + "/kestra");
  sampledata::RegisterAllWriters();
  if (!sampledata::WriteInstallation(folder) || chdir(folder) != 0) return false;
  if (more && !more(folder)) return false;
  platform::SelectBackend(platform::BackendKind::Headless);
  StartProgram(1);
  started = true;
  return true;
}

}  // namespace benchprogram
