#pragma once
// The answers the wiring installs where the part of the program that owns an entry is not there
// yet. The first call logs one warning naming the table, the entry, the missing part and what was
// done instead; installing the entry again arms the warning again.
#include <atomic>
#include <memory>
#include <type_traits>

#include "core/hook.h"

class NotBuiltNote {
 public:
  NotBuiltNote(const HookEntry& entry, const char* missingPart, const char* instead);
  // Logs the warning on the first call.
  void operator()() const;

 private:
  std::shared_ptr<std::atomic<bool>> reported_;
  const HookEntry* entry_;
  const char* missingPart_;
  const char* instead_;
};

// Installs an answer that only notes the missing part and answers the neutral value.
template <typename R, typename... Args>
void InstallNotBuiltYet(Hook<R(Args...)>& hook, const char* missingPart) {
  NotBuiltNote note(hook, missingPart, "nothing was done");
  hook = [note](Args...) -> R {
    note();
    if constexpr (!std::is_void_v<R>) return R{};
  };
}
