/*
 * Hands out raw blocks through malloc and free, and separately answers whether a pointer names a
 * live object. The live check rests on one process-wide registry that CheckedObject constructors
 * and destructors fill and empty; blocks from GetMem are not entered there. The start and shutdown
 * calls only switch a flag and write traces, and allocation does not depend on them.
 */
#include "core/memory_manager.h"

#include <cstdlib>

#include "core/ks_report.h"

namespace {
bool g_started = false;
}

void MemoryManager::start() {
  KSReport::trace("MemoryManager::start\n");
  if (!g_started) {
    g_started = true;
    KSReport::trace("MemoryManager::started\n");
  }
}

void MemoryManager::shutdown() {
  KSReport::trace("MemoryManager::shutdown: stopping...\n");
  if (g_started) {
    KSReport::trace("MemoryManager::report:\n");
    KSReport::trace(" MemoryManager__OVERLOAD_GLOBAL_NEW_AND_DELETE not defined. nothing to report.\n");
    g_started = false;
    KSReport::trace("MemoryManager::stopped.\n");
  }
}

bool MemoryManager::IsStarted() { return g_started; }

void* MemoryManager::GetMem(int32_t size) {
  if (size <= 0) KSReport::error("MemoryManager::GetMem: size <= 0\n");
  // A non-positive size still gets a valid (one-byte) block, never a huge unsigned request.
  void* m = std::malloc(size > 0 ? static_cast<std::size_t>(size) : 1u);
  if (!m) KSReport::fatal("MemoryManager::GetMem: m == 0\n");
  return m;
}

void MemoryManager::FreeMem(void* p) {
  if (!p || reinterpret_cast<uintptr_t>(p) == FREED_MEMORY_PATTERN) return;
  std::free(p);
}

bool MemoryManager::validateRawPointer(const CheckedObject* p, const char* file, int line) {
  if (!p) {
    KSReport::warning("MemoryManager::validateRawPointer: p == 0, from file '%s', line '%d'\n", file, line);
    return false;
  }
  if (reinterpret_cast<uintptr_t>(p) == FREED_MEMORY_PATTERN) {
    KSReport::warning("MemoryManager::validateRawPointer: p == 0xdddddddd, from file '%s', line '%d'\n", file, line);
    return false;
  }
  // The lookup compares addresses and reads nothing through p. The object's own validity word
  // takes no part in the answer.
  if (!PointerRegistry::Instance().Contains(p)) {
    KSReport::warning(
        "MemoryManager::validateRawPointer: validation_code != MemoryManager::VALID_OBJECT_BIT_PATTERN, from file "
        "'%s', line '%d'\n",
        file, line);
    return false;
  }
  return true;
}

// Built on the first call, so a checked object made during static initialisation can register
// whatever the order of the source files.
PointerRegistry& PointerRegistry::Instance() {
  static PointerRegistry* r = new PointerRegistry;  // outlives every static object that may unregister
  return *r;
}

void PointerRegistry::Add(const void* p) { live_.Insert(p); }
void PointerRegistry::Remove(const void* p) { live_.Erase(p); }
bool PointerRegistry::Contains(const void* p) const { return live_.Contains(p); }
void PointerRegistry::Clear() { live_.Clear(); }

// A cheap screen that does not ask the registry: the address of a destroyed object still gives
// true.
bool IsLivePointer(const void* p) {
  return p && reinterpret_cast<uintptr_t>(p) != MemoryManager::FREED_MEMORY_PATTERN;
}
