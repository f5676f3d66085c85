#pragma once
// The process-exit list of shutdown operations. ExitProgram runs them, last registered first, then
// ends the process; ExitImmediately ends it without running any.
#include <functional>
#include <string>

namespace platform {

void AtExit(std::string name, std::function<void()> fn);
// Runs every registered operation once, last registered first, and empties the list.
void RunExitRegistry();
[[noreturn]] void ExitProgram(int code);
[[noreturn]] void ExitImmediately(int code);

// Tests: the names of the registered operations in registration order, and a fresh start.
std::size_t ExitRegistrySize();
std::string ExitRegistryName(std::size_t index);
namespace exit_registry {
void ResetForTests();
}  // namespace exit_registry
// Tests: called with each operation's name just before it runs.
void SetExitObserverForTests(std::function<void(const std::string&)> observer);

}  // namespace platform
