/*
 * Starts a separate program to show an address. The launcher is the configured command, or
 * xdg-open when no command is set or it splits into no words, and the address goes on the end as
 * one more argument. The outcome of starting the process is then mapped to a BrowserResult, where
 * a launcher that cannot be found counts the same as having none.
 */
#include "platform/browser.h"

#include "platform/settings_store.h"

namespace platform {

std::vector<std::string> SplitBrowserCommand(const std::string& command) {
  // Without the placeholder, find gives npos and the whole command stays; with it, viewer -new
  // "%1" becomes {viewer, -new}.
  std::string cut = command.substr(0, command.find(" \"%1\""));
  std::vector<std::string> parts;
  std::size_t pos = 0;
  while (pos < cut.size()) {
    std::size_t start = cut.find_first_not_of(" \t", pos);
    if (start == std::string::npos) break;
    std::size_t end = cut.find_first_of(" \t", start);
    if (end == std::string::npos) end = cut.size();
    parts.push_back(cut.substr(start, end - start));
    pos = end;
  }
  return parts;
}

std::vector<std::string> BrowserLauncher() {
  if (std::optional<std::string> configured = GetSetting("BrowserCommand")) {
    std::vector<std::string> parts = SplitBrowserCommand(*configured);
    if (!parts.empty()) return parts;
  }
  std::string opener = FindProgram("xdg-open");
  if (opener.empty()) return {};
  return {opener};
}

BrowserResult OpenInBrowser(const std::string& address, const std::string& workingFolder) {
  std::vector<std::string> argv = BrowserLauncher();
  if (argv.empty()) return BrowserResult::NoLauncher;
  argv.push_back(address);
  StartResult r = StartProcess(argv, workingFolder);
  switch (r.error) {
    case StartError::None: return BrowserResult::Started;
    case StartError::BadFolder: return BrowserResult::BadFolder;
    case StartError::NotFound: return BrowserResult::NoLauncher;
    case StartError::Failed: break;
  }
  return BrowserResult::Failed;
}

}  // namespace platform
