#pragma once
// The user's web browser. The launcher is the settings-store value "BrowserCommand" when set (split
// at blanks, and cut where ` "%1"` begins), else "xdg-open" found on PATH. The address is always
// added as one more argument of its own; no shell ever sees it. Callers check the address first.
#include <string>
#include <vector>

#include "platform/process.h"

namespace platform {

// The launcher's argument vector without the address; empty when no launcher is configured or found.
std::vector<std::string> BrowserLauncher();
// Splits a launcher command: cut at the first ` "%1"`, then split at blanks.
std::vector<std::string> SplitBrowserCommand(const std::string& command);

enum class BrowserResult { Started, NoLauncher, BadFolder, Failed };

// Starts the launcher with the address as its last argument, in the working folder (empty: current).
BrowserResult OpenInBrowser(const std::string& address, const std::string& workingFolder);

}  // namespace platform
