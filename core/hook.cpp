/*
 * Keeps the process-wide list that hook tables join on construction and leave on destruction, and
 * limits the warnings of empty entries.
 */
#include "core/hook.h"

#include "core/ks_report.h"

namespace {
std::vector<HookTable*>& Tables() {
  // Built on first use, so tables constructed during static initialization find it ready.
  static auto* tables = new std::vector<HookTable*>;
  return *tables;
}
}  // namespace

HookEntry::HookEntry(HookTable* table, const char* name) : table_(table), name_(name) {
  table_->entries_.push_back(this);
}

void HookEntry::ReportEmptyCall() const {
  // exchange returns the old flag, so when threads race only one logs.
  if (reported_.exchange(true, std::memory_order_relaxed)) return;
  KSReport::warning("%s.%s: called before the program installed it; nothing was done.\n", table_->name(), name_);
}

HookTable::HookTable(const char* name) : name_(name) { Tables().push_back(this); }

HookTable::~HookTable() { std::erase(Tables(), this); }

void HookTable::ResetForTests() {
  for (HookEntry* e : entries_) e->clear();
}

const std::vector<HookTable*>& HookTable::All() { return Tables(); }
