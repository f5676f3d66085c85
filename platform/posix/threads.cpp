#include "platform/threads.h"

#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

void LowerCurrentThreadPriority() {
  // On Linux the nice value of PRIO_PROCESS with a thread id applies to that thread alone.
  id_t self = static_cast<id_t>(syscall(SYS_gettid));
  errno = 0;
  int current = getpriority(PRIO_PROCESS, self);
  if (current == -1 && errno != 0) return;
  setpriority(PRIO_PROCESS, self, current + 1);
}

}  // namespace platform
