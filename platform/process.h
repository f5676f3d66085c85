#pragma once
// Starting and stopping outside programs. A program is started from an argument vector, never
// through a shell: argv[0] is a path, or a bare name looked up on PATH; every other element reaches
// the program as one argument, whatever it holds. The child inherits no descriptor beyond standard
// input, output and error. This process keeps a list of what it started: ended children are reaped,
// and only a listed child can be stopped (TERM, then KILL when it has not ended after 2 s).
// Tests can replace the starter with a fake that records what would have been started.
#include <functional>
#include <string>
#include <vector>

namespace platform {

using ProcessId = int;
constexpr ProcessId kNoProcess = -1;

enum class StartError {
  None,
  NotFound,       // no such program (or not executable, or not on PATH)
  BadFolder,      // the working folder does not exist or cannot be entered
  Failed,         // the system refused to make the process
};

struct StartResult {
  ProcessId id = kNoProcess;
  StartError error = StartError::None;
};

// Starts the program in the working folder (empty: the current one) without waiting for it.
StartResult StartProcess(const std::vector<std::string>& argv, const std::string& workingFolder);

// The full path of a program name: a name holding "/" as it is when it names an executable file,
// a bare name searched on PATH. Empty when none is found.
std::string FindProgram(const std::string& name);

// True while a child this process started has not ended (it is reaped when it has).
bool ProcessRunning(ProcessId id);
// Stops a child this process started: TERM, then KILL after 2 s, and reaps it. Ids this process
// did not start are left alone (false).
bool StopProcess(ProcessId id);
// Reaps every started child that has ended (cheap when none was started).
void ReapEndedChildren();

// Tests: every start goes to this function instead (empty function: real starts again).
using ProcessStarter = std::function<StartResult(const std::vector<std::string>& argv, const std::string& folder)>;
void SetProcessStarterForTests(ProcessStarter starter);

}  // namespace platform
