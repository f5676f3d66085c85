/*
 * Checks an address, appends it to the browser's launch command and starts that as a process. One
 * number carries the outcome back: positive for a started process, 0 for no launcher, -1 for a
 * failed start. The reason for a failure is kept aside in a static flag.
 */
#include "windows/web_page.h"

#include "core/ks_report.h"
#include "core/web_address.h"
#include "gump/gump_manager.h"
#include "platform/browser.h"

namespace {

bool& FailedOnFolder() {
  static bool failed = false;
  return failed;
}

}  // namespace

bool LastLaunchFailedOnFolder() { return FailedOnFolder(); }

platform::ProcessId LaunchProcess(const std::vector<std::string>& argv, const char* workingFolder) {
  platform::StartResult r = platform::StartProcess(argv, workingFolder ? workingFolder : "");
  if (r.error == platform::StartError::None) return r.id;
  // Written only on failure, so a later successful start leaves the earlier answer standing.
  FailedOnFolder() = r.error == platform::StartError::BadFolder;
  return -1;
}

platform::ProcessId ShellOpenUrl(const char* address, const char* workingFolder) {
  std::vector<std::string> argv = platform::BrowserLauncher();
  if (argv.empty()) return 0;
  argv.push_back(address ? address : "");
  return LaunchProcess(argv, workingFolder);
}

int OpenWebPage(const char* address) {
  if (!address || !IsOpenableWebAddress(address)) {
    KSReport::warning("OpenWebPage: the address is not an http or https address; nothing was opened.\n");
    return 0;
  }
  platform::ProcessId started = ShellOpenUrl(address, nullptr);
  if (started > 0) return 1;
  // The flag belongs to a start that was tried, so it is asked only after -1, not after 0.
  if (started == 0 || !LastLaunchFailedOnFolder())
    CGumpManager::ShowMessageBox("Web browser not found!", nullptr, false, false);
  return 0;
}
