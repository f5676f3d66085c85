/*
 * Warns once per installation: copies of a NotBuiltNote share one flag, so copying the hook's
 * callable does not warn again.
 */
#include "app/wire_not_built.h"

#include "core/ks_report.h"

NotBuiltNote::NotBuiltNote(const HookEntry& entry, const char* missingPart, const char* instead)
    : reported_(std::make_shared<std::atomic<bool>>(false)), entry_(&entry), missingPart_(missingPart), instead_(instead) {}

void NotBuiltNote::operator()() const {
  // exchange returns the old value, so one of several simultaneous callers logs.
  if (reported_->exchange(true, std::memory_order_relaxed)) return;
  KSReport::warning("%s.%s: not part of the program yet: %s; %s.\n", entry_->table().name(), entry_->name(),
                    missingPart_, instead_);
}
