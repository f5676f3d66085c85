/*
 * Maps a whole regular file for reading, or a given number of bytes from its start for reading and
 * writing, and owns the descriptor and the mapping until Close or the destructor. Each open first
 * closes what was open before, so one object holds at most one file. A failed open goes through
 * Fail, which records the error and drops the descriptor.
 */
#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/files.h"

namespace platform {
namespace {
// mmap refuses a length of 0, so an empty view points here instead: base_ is non-null, while
// mapped_ stays false so that Close does not unmap it.
uint8_t g_emptyView[1];
}

MappedFile::~MappedFile() { Close(); }

// Callers pass errno as an argument, so its value is taken before close can change it.
void MappedFile::Fail(int code, bool opening) {
  error_ = code;
  failedOpening_ = opening;
  kind_ = code == ENOMEM ? MapError::OutOfMemory : code == ENOENT ? MapError::NotFound : MapError::Other;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool MappedFile::OpenReadOnly(const std::string& name) {
  Close();
  std::optional<std::string> path = ResolvePathIgnoringCase(name);
  if (!path) {
    Fail(ENOENT, true);
    return false;
  }
  fd_ = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    Fail(errno, true);
    return false;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    Fail(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    Fail(EISDIR);
    return false;
  }
  size_ = static_cast<int64_t>(st.st_size);
  writable_ = false;
  if (size_ == 0) {
    base_ = g_emptyView;
    mapped_ = false;
    return true;
  }
  void* p = ::mmap(nullptr, static_cast<size_t>(size_), PROT_READ, MAP_PRIVATE, fd_, 0);
  if (p == MAP_FAILED) {
    Fail(errno);
    size_ = 0;
    return false;
  }
  ::madvise(p, static_cast<size_t>(size_), MADV_RANDOM);
  base_ = static_cast<uint8_t*>(p);
  mapped_ = true;
  error_ = 0;
  kind_ = MapError::None;
  return true;
}

bool MappedFile::OpenReadWrite(const std::string& name, int64_t size) {
  Close();
  if (size < 0) {
    Fail(EINVAL);
    return false;
  }
  std::optional<std::string> path = ResolvePathIgnoringCase(name);
  if (!path) {
    Fail(ENOENT, true);
    return false;
  }
  fd_ = ::open(path->c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    Fail(errno, true);
    return false;
  }
  // A file shorter than the mapping grows to it; a longer one keeps its length and its bytes
  // beyond the mapping (as a mapping of a given size does on the systems this comes from).
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    Fail(errno);
    return false;
  }
  // Touching mapped pages wholly past the end of the file raises SIGBUS, so the file must reach
  // the mapping's size first.
  if (st.st_size < size && ::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
    Fail(errno);
    return false;
  }
  size_ = size;
  writable_ = true;
  if (size_ == 0) {
    base_ = g_emptyView;
    mapped_ = false;
    return true;
  }
  // MAP_SHARED carries writes through to the file; a private mapping would keep them in this
  // process.
  void* p = ::mmap(nullptr, static_cast<size_t>(size_), PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (p == MAP_FAILED) {
    Fail(errno);
    size_ = 0;
    return false;
  }
  base_ = static_cast<uint8_t*>(p);
  mapped_ = true;
  error_ = 0;
  kind_ = MapError::None;
  return true;
}

bool MappedFile::Flush() {
  if (!mapped_ || !writable_) return true;
  return ::msync(base_, static_cast<size_t>(size_), MS_SYNC) == 0;
}

// Unmapping needs size_, so it is cleared only afterwards. A second call does nothing, and the
// recorded error is left as it was.
void MappedFile::Close() {
  if (mapped_) ::munmap(base_, static_cast<size_t>(size_));
  mapped_ = false;
  base_ = nullptr;
  size_ = 0;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace platform
