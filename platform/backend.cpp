/*
 * Keeps the process-wide backend choice in one atomic that starts as headless; the environment
 * lookup only returns a kind, which counts once passed to SelectBackend.
 */
#include "platform/backend.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {
std::atomic<BackendKind> g_kind{BackendKind::Headless};
}

BackendKind CurrentBackend() { return g_kind.load(); }
void SelectBackend(BackendKind kind) { g_kind.store(kind); }

BackendKind BackendFromEnvironment() {
  const char* v = std::getenv("KESTRA_PLATFORM");
  if (v && std::strcmp(v, "headless") == 0) return BackendKind::Headless;
  return BackendKind::Real;
}

}  // namespace platform
