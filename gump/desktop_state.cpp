/*
 * Holds the one process-wide desktop state: reopen records are added up to a limit and taken back
 * by type, and container serials wait in a queue.
 */
#include "gump/desktop_state.h"

#include <algorithm>

#include "core/memory_manager.h"

DesktopState& DesktopState::Instance() {
  static DesktopState s;
  return s;
}

void DesktopState::ResetForTests() { Instance() = DesktopState{}; }

bool DesktopState::AddReopenRecord(const DesktopReopenRecord& record) {
  if (static_cast<int>(reopen.size()) >= kMaxReopenRecords) return false;
  reopen.push_back(record);
  return true;
}

bool DesktopState::TakeReopenRecord(uint8_t type, DesktopReopenRecord& out) {
  if (!reopenActive) return false;
  auto it = std::find_if(reopen.begin(), reopen.end(), [type](const DesktopReopenRecord& r) { return r.type == type; });
  // A miss leaves both `out` and the active flag as they were.
  if (it == reopen.end()) return false;
  out = *it;
  reopen.erase(it);
  if (reopen.empty()) reopenActive = false;
  return true;
}

void DesktopState::QueueContainer(uint32_t serial) {
  queue.push_back(serial);
  queueIdle = false;
}

bool DesktopState::IsQueued(uint32_t serial) const {
  return std::find(queue.begin(), queue.end(), serial) != queue.end();
}

namespace {
// The stored gump pointers may outlast their gumps, so each is looked up in the registry before a
// caller gets it; null and unregistered pointers both give nullptr.
CGump* Live(CGump* g) { return g && PointerRegistry::Instance().Contains(g) ? g : nullptr; }
}  // namespace

CGump* LiveDesktopStatusBar() { return Live(DesktopState::Instance().statusBar); }
CGump* LiveDesktopRadar() { return Live(DesktopState::Instance().radar); }
