/*
 * Finds and handles files by names that may use backslashes and the wrong letter case, on a file
 * system where case matters. A name goes through ResolvePathIgnoringCase, or only through
 * NativePath when the caller wants the exact spelling, and the resulting path then goes to the
 * system calls. A resolved path may name something that does not exist yet, so the queries still
 * stat it. Nothing is cached: each call looks at the disk again.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

namespace platform {
namespace {

bool StatPath(const std::string& p, struct stat& st) { return ::stat(p.c_str(), &st) == 0; }

// Finds an entry of folder whose name equals want ignoring ASCII case.
std::optional<std::string> FindEntryIgnoringCase(const std::string& folder, const std::string& want) {
  // An empty folder is the start of a relative path, so the current folder is searched. If several
  // entries differ only in case, the first one readdir returns wins.
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, want.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

std::string Join(const std::string& folder, const std::string& part) {
  if (folder.empty()) return part;
  if (folder.back() == '/') return folder + part;
  return folder + "/" + part;
}

// "r+" does not count: like "r" it needs a file that already exists.
bool IsWriteMode(const char* mode) {
  for (const char* m = mode; *m; ++m)
    if (*m == 'w' || *m == 'a') return true;
  return false;
}

}  // namespace

std::string NativePath(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

std::optional<std::string> ResolvePathIgnoringCase(std::string_view name) {
  std::string path = NativePath(name);
  if (path.empty()) return std::nullopt;
  struct stat st {};
  if (StatPath(path, st)) return path;  // the exact spelling is there

  // Walk the components: "." and ".." are kept as they are.
  std::vector<std::string> parts;
  std::string current;
  for (char c : path) {
    if (c == '/') {
      parts.push_back(current);
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  parts.push_back(current);

  std::string resolved = path[0] == '/' ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    bool last = i + 1 == parts.size();
    // Empty parts come from leading, doubled or trailing slashes; a leading slash is already held
    // in resolved.
    if (part.empty() || part == ".") continue;
    std::string exact = Join(resolved, part);
    if (part == ".." || StatPath(exact, st)) {
      resolved = exact;
      continue;
    }
    std::optional<std::string> entry = FindEntryIgnoringCase(resolved, part);
    if (entry) {
      resolved = Join(resolved, *entry);
      continue;
    }
    if (last) return exact;  // a file to be created in an existing folder
    return std::nullopt;
  }
  return resolved.empty() ? std::optional<std::string>(".") : std::optional<std::string>(resolved);
}

FILE* OpenFile(std::string_view name, const char* mode, bool ignoreCase, std::string* actualPath) {
  std::string path;
  if (ignoreCase) {
    std::optional<std::string> r = ResolvePathIgnoringCase(name);
    if (!r) return nullptr;
    path = *r;
  } else {
    path = NativePath(name);
  }
  if (path.empty()) return nullptr;
  // A folder opens as a stream on Linux; the program only ever means regular files.
  struct stat st {};
  if (StatPath(path, st) && S_ISDIR(st.st_mode)) return nullptr;
  if (!IsWriteMode(mode) && !StatPath(path, st)) return nullptr;
  FILE* f = std::fopen(path.c_str(), mode);
  if (f && actualPath) *actualPath = path;
  return f;
}

bool FileExists(std::string_view name, bool ignoreCase) {
  std::optional<std::string> p = ignoreCase ? ResolvePathIgnoringCase(name) : std::optional<std::string>(NativePath(name));
  struct stat st {};
  return p && StatPath(*p, st) && S_ISREG(st.st_mode);
}

bool FolderExists(std::string_view name, bool ignoreCase) {
  std::optional<std::string> p = ignoreCase ? ResolvePathIgnoringCase(name) : std::optional<std::string>(NativePath(name));
  struct stat st {};
  return p && StatPath(*p, st) && S_ISDIR(st.st_mode);
}

bool MakeFolder(std::string_view name) {
  if (FolderExists(name, true)) return true;
  std::optional<std::string> p = ResolvePathIgnoringCase(name);
  if (!p) return false;
  // mkdir also fails when another process made the folder after the first check, so a second look
  // turns that case into success.
  return ::mkdir(p->c_str(), 0755) == 0 || FolderExists(name, true);
}

bool MakeFolders(std::string_view name) {
  const std::string path = NativePath(name);
  if (path.empty()) return false;
  std::size_t at = path.find_first_not_of('/');
  while (at != std::string::npos) {
    const std::size_t end = path.find('/', at);
    // The prefix stops before the slash, so a folder still to be made is the last component, which
    // ResolvePathIgnoringCase accepts when missing. For a//b/ the prefixes are a and a//b.
    const std::string prefix = path.substr(0, end);
    if (!MakeFolder(prefix)) return false;
    if (end == std::string::npos) break;
    at = path.find_first_not_of('/', end);
  }
  return FolderExists(path, true);
}

// An empty file gives 0, so -1 is left for a missing or non-regular one.
int64_t FileSize(std::string_view name, bool ignoreCase) {
  std::optional<std::string> p = ignoreCase ? ResolvePathIgnoringCase(name) : std::optional<std::string>(NativePath(name));
  struct stat st {};
  if (!p || !StatPath(*p, st) || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

std::optional<std::string> ReadWholeFile(std::string_view name, bool ignoreCase, std::size_t maxBytes) {
  FILE* f = OpenFile(name, "rb", ignoreCase);
  if (!f) return std::nullopt;
  std::string out;
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    // Checked before appending, so a file of exactly maxBytes is accepted and a longer one gives
    // nullopt, not a shortened text.
    if (out.size() + n > maxBytes) {
      std::fclose(f);
      return std::nullopt;
    }
    out.append(buf, n);
  }
  // fread returns 0 both at the end and on an error; only ferror tells them apart.
  bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) return std::nullopt;
  return out;
}

// Writes a temporary file beside the target and renames it over the target, so a reader opening
// the name finds either the old contents or the complete new ones. The same folder keeps the
// rename within one file system. On failure errno holds the cause.
bool AtomicWriteFile(std::string_view name, std::span<const uint8_t> bytes, unsigned createMode, bool forceMode) {
  std::optional<std::string> resolved = ResolvePathIgnoringCase(name);
  if (!resolved) {
    errno = ENOENT;
    return false;
  }
  const std::string& target = *resolved;
  struct stat st {};
  mode_t mode = static_cast<mode_t>(createMode & 07777);
  bool existed = StatPath(target, st);
  if (existed && S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  // A replaced file keeps its permissions unless the caller forces createMode.
  if (existed && !forceMode) mode = st.st_mode & 07777;

  std::string temp = target + ".tmp-" + std::to_string(::getpid());
  // With a forced mode the file stays private to its owner until fchmod sets the final bits.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, forceMode ? 0600 : mode);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      // Saved because close and unlink may overwrite errno.
      int e = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      errno = e;
      return false;
    }
    done += static_cast<std::size_t>(w);
  }
  // open masks its mode with the umask, so exact bits need fchmod. A new file without forceMode
  // skips this: 0666 under umask 022 becomes 0644.
  if ((forceMode || existed) && ::fchmod(fd, mode) != 0) {
    int e = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    errno = e;
    return false;
  }
  // The data is flushed before the rename, so that a crash does not leave the target's name on
  // unwritten contents.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    int e = errno;
    ::unlink(temp.c_str());
    errno = e;
    return false;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    int e = errno;
    ::unlink(temp.c_str());
    errno = e;
    return false;
  }
  return true;
}

int FileMode(std::string_view name) {
  std::optional<std::string> p = ResolvePathIgnoringCase(name);
  struct stat st {};
  if (!p || !StatPath(*p, st)) return -1;
  return static_cast<int>(st.st_mode & 07777);
}

std::string CurrentFolder() {
  char buf[PATH_MAX];
  if (!::getcwd(buf, sizeof buf)) return ".";
  std::string s(buf);
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace platform
