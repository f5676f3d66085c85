#pragma once
// Opening a web page in the user's browser, for the login screens' buttons and the server's
// open-address packet. Only addresses that IsOpenableWebAddress accepts reach the browser, always as
// one argument of their own. Callers leave full screen first so that the browser can be seen.
#include <string>
#include <vector>

#include "platform/process.h"

// 1 when the browser was started; 0 when the address was refused, no browser was found or it could
// not be started ("Web browser not found!" in the message box, except for a bad working folder).
int OpenWebPage(const char* address);
// The started process, -1 when it could not be started, 0 when no browser is configured or found.
platform::ProcessId ShellOpenUrl(const char* address, const char* workingFolder);
// Starts a program from its argument vector; the process or -1 (remembering a bad working folder).
platform::ProcessId LaunchProcess(const std::vector<std::string>& argv, const char* workingFolder);
// Whether the last failed start was for a working folder that cannot be entered.
bool LastLaunchFailedOnFolder();
