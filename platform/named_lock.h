#pragma once
// Per-user named locks standing in for the kernel objects that mark a running program (a window
// class, a named file mapping, a counting mutex). A lock exists while some live process holds it;
// it vanishes when its holder ends, so a crash leaves no stale lock behind.
#include <string>

namespace platform {

class NamedLock {
 public:
  NamedLock() = default;
  ~NamedLock();
  NamedLock(const NamedLock&) = delete;
  NamedLock& operator=(const NamedLock&) = delete;

  // True when some process (this one included, through another handle) holds the named lock.
  static bool Exists(const std::string& name);

  // Takes a share in the named lock. existedBefore tells whether another holder already had it; the
  // look and the taking are one step, so of two processes acquiring at once exactly one finds the
  // lock free. Several holders may share one name (the counting mutex); false when the lock file
  // cannot be made.
  bool Acquire(const std::string& name, bool* existedBefore);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The folder of the lock files: $KESTRA_LOCK_DIR, else $XDG_RUNTIME_DIR/kestra, else /tmp/kestra-<uid>.
std::string LockFolder();

}  // namespace platform
