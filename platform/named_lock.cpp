#include "platform/named_lock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Lock names may hold characters that cannot stand in a file name ("KSReport::startup", spaces).
std::string FileNameFor(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
      out += static_cast<char>(c);
    else
      out += '_';
  }
  return LockFolder() + "/" + out + ".lock";
}

int OpenLockFile(const std::string& name) {
  std::string folder = LockFolder();
  mkdir(folder.c_str(), 0700);
  return open(FileNameFor(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

// Every look at a name and every new share in it happen under the name's gate, an exclusive lock
// on a second file: so two processes can never both find a lock free and both take it, and a probe
// never meets another process's probe.
class Gate {
 public:
  explicit Gate(const std::string& name) {
    mkdir(LockFolder().c_str(), 0700);
    fd_ = open((FileNameFor(name) + ".gate").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  ~Gate() {
    if (fd_ >= 0) close(fd_);
  }
  Gate(const Gate&) = delete;
  Gate& operator=(const Gate&) = delete;

 private:
  int fd_ = -1;
};

// Whether some descriptor holds the lock file (the gate held).
bool HeldNow(const std::string& name) {
  int fd = open(FileNameFor(name).c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  // flock locks belong to the open file description, so a probe through a fresh descriptor sees the
  // holders of every other descriptor, this process's own included.
  bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);  // closing drops the probe's lock if it got one
  return held;
}

}  // namespace

std::string LockFolder() {
  if (const char* dir = std::getenv("KESTRA_LOCK_DIR"); dir && *dir) return dir;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) return std::string(run) + "/kestra";
  return "/tmp/kestra-" + std::to_string(getuid());
}

NamedLock::~NamedLock() { Release(); }

bool NamedLock::Exists(const std::string& name) {
  Gate gate(name);
  return HeldNow(name);
}

bool NamedLock::Acquire(const std::string& name, bool* existedBefore) {
  Release();
  Gate gate(name);
  bool existed = HeldNow(name);
  int fd = OpenLockFile(name);
  if (fd < 0) return false;
  if (flock(fd, LOCK_SH) != 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  if (existedBefore) *existedBefore = existed;
  return true;
}

void NamedLock::Release() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
}

}  // namespace platform
