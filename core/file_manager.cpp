/*
 * Resolves bare names against an ordered search list and records opened files in a table, all held
 * in one static state. A first open walks the search list and ends in AddFile; a later open of the
 * same name goes through ReopenKnown, which revives the old entry, so entries outlive their
 * streams until shutdown clears the table. load is built from open, the size in the entry, read
 * and close. open, openAbsolute, findFile and the two path getters run startup themselves when it
 * has not begun. Nothing here locks.
 */
#include "core/file_manager.h"

#include <strings.h>

#include <cstring>

#include "core/ks_report.h"
#include "platform/files.h"
#include "platform/settings_store.h"

namespace {

// The two "Set" flags are kept apart from the paths because an empty path can count as set:
// SetCDPath raises cdPathSet even when it finds no CD path. `starting` covers the time in which
// startup calls back into this class.
struct State {
  std::string pathSeparator = "NOT SET!";
  std::string hdPath;
  bool hdPathSet = false;
  std::string cdPath;
  bool cdPathSet = false;
  std::vector<SearchPathInfo> searchPaths;
  std::vector<OpenFileInfo> openFiles;
  bool starting = false;
  bool started = false;
};
State& S() {
  // Built on first use, so a caller running during static initialisation still finds it
  // constructed.
  static State s;
  return s;
}

// No paths set, no search paths, no open files.
void ForgetPathsAndFiles() {
  // Clearing the table drops the entries without closing their streams; afterwards seek and close
  // treat such a stream as unknown.
  S().hdPath.clear();
  S().hdPathSet = false;
  S().cdPath.clear();
  S().cdPathSet = false;
  S().searchPaths.clear();
  S().openFiles.clear();
}

constexpr const char* kNotInstalled =
    "Kestra Online does not appear to be installed correctly on your system. Please re-install KS by running the "
    "setup.exe program located on your KS CD-ROM";

int32_t SizeOf(const std::string& path) {
  // A negative answer becomes 0, and a size beyond int32_t is held at the maximum: 3,000,000,000
  // bytes give 2,147,483,647 instead of wrapping to a negative number.
  int64_t size = platform::FileSize(path, false);
  if (size < 0) return 0;
  return size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size);
}

// Cuts a path just after its last separator ("\" or "/"); no separator gives the empty text.
std::string CutAfterLastSeparator(const std::string& path) {
  // "C:\games\kestra" gives "C:\games\". The separator is kept because search paths are joined to
  // names without adding one.
  std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

void LogSearchPaths(const char* header) {
  KSReport::trace("%s", header);
  for (const SearchPathInfo& p : S().searchPaths) KSReport::trace(" %s\n", p.path.c_str());
}

// ExePath holds the path of the program, not of its folder, so the last component is cut off to
// get the hard-disk path. That is why a first run records the folder with "/kestra" appended:
// "/opt/ks/kestra" is cut to "/opt/ks/".
void SetHDPath() {
  std::optional<std::string> exePath = platform::GetSetting("ExePath");
  if (!exePath) {
    // First run in this folder: the program folder is the installation, and it is recorded as such.
    std::string recorded = platform::ProgramFolder() + "/kestra";
    if (platform::SetSetting("ExePath", recorded)) {
      KSReport::message("FileManager::setHDPath: recorded ExePath '%s'\n", recorded.c_str());
      exePath = recorded;
    } else {
      // exePath is still empty here and is dereferenced below, so the code relies on this call not
      // returning.
      KSReport::fatal("%s\n", kNotInstalled);
    }
  }
  S().hdPath = CutAfterLastSeparator(*exePath);
  // An ExePath without a separator, such as "kestra", is cut to nothing and ends up here.
  if (S().hdPath.empty()) KSReport::fatal("FileManager::setHDPath: HDPath not set\n");
  S().hdPathSet = true;
  KSReport::trace("FileManager::setHDPath: set HDPath to '%s'\n", S().hdPath.c_str());
}

void SetCDPath() {
  std::optional<std::string> cd = platform::GetSetting("InstCDPath");
  S().cdPath.clear();
  // Raised before the setting is examined, so that getCDPath answers an empty text when no CD path
  // is recorded instead of reporting a fatal error.
  S().cdPathSet = true;
  if (cd && !cd->empty()) {
    // Settings of up to 1022 characters pass (1022 + 1 < 1024). The 7 characters of "client\" are
    // not counted, and addSearchPath then applies its own, tighter limit of 511 to the joined
    // path.
    if (cd->size() + 1 >= static_cast<std::size_t>(FileManager::MAX_CD_PATH_LENGTH))
      KSReport::fatal("FileManager::setCDPath: temp >= MAX_CD_PATH_LENGTH.\n");
    // Plain concatenation, so the setting must end with a separator: "D:\" gives "D:\client\".
    S().cdPath = *cd + "client\\";
  }
  if (S().cdPath.empty()) {
    KSReport::error("FileManager::setCDPath: CDPath not set\n");
    return;
  }
  KSReport::trace("FileManager::setCDPath: set CDPath to '%s'\n", S().cdPath.c_str());
  FileManager::addSearchPath(S().cdPath.c_str());
}

void SelfStart(const char* who) {
  // Testing `starting` as well keeps a call made from inside startup from starting it a second
  // time.
  if (S().starting || S().started) return;
  KSReport::warning("%s: had to startup FileManager. KS startup code needs to be re-designed!\n", who);
  FileManager::startup();
}

// The result points into the vector, so it holds only until AddFile appends an entry or the table
// is cleared.
OpenFileInfo* EntryOf(FILE* stream, bool openOnly) {
  if (!stream) return nullptr;
  for (OpenFileInfo& e : S().openFiles)
    if (e.stream == stream && (!openOnly || e.open)) return &e;
  return nullptr;
}

// Names may have up to 1023 characters (512 * 2 - 1) and the mode up to 7. The caller must have
// opened the stream already; the table takes over tracking it, and close later finds it by its
// address.
void AddFile(const std::string& given, const std::string& actual, const char* mode, FILE* stream) {
  if (given.size() > static_cast<std::size_t>(SearchPathInfo::MAX_PATH_LENGTH * 2 - 1))
    KSReport::fatal(
        "FileManager::addFile: strlen(given_filename) > SearchPathInfo::MAX_PATH_LENGTH. KS startup code needs to be "
        "re-designed so we can allocate memory here!\n");
  if (actual.size() > static_cast<std::size_t>(SearchPathInfo::MAX_PATH_LENGTH * 2 - 1))
    KSReport::fatal(
        "FileManager::addFile: strlen(actual_filename) > SearchPathInfo::MAX_PATH_LENGTH. KS startup code needs to "
        "be re-designed so we can allocate memory here!\n");
  if (std::strlen(mode) > static_cast<std::size_t>(SearchPathInfo::MAX_ACCESS_MODE_LENGTH - 1))
    KSReport::fatal(
        "FileManager::addFile: strlen(access_mode) > SearchPathInfo::MAX_ACCESS_MODE_LENGTH. KS startup code needs "
        "to be re-designed so we can allocate memory here!\n");
  OpenFileInfo e;
  e.givenName = given;
  e.actualName = actual;
  e.accessMode = mode;
  e.stream = stream;
  e.open = true;
  e.timesOpened = 1;
  // Later writes through the stream do not update this figure; a reopen reads it again.
  e.size = SizeOf(actual);
  S().openFiles.push_back(e);
  KSReport::trace("FileManager::addOpenFile: file '%s' added to list. size is %d.\n", actual.c_str(), e.size);
  // Closing a file keeps its entry, so the limit counts entries made since startup, not files open
  // at the moment. The test follows the append: 999 entries fit and the 1000th is fatal.
  if (S().openFiles.size() >= static_cast<std::size_t>(FileManager::MAX_OPEN_FILES))
    KSReport::fatal(
        "FileManager::addOpenFile: numOpenFiles >= MAX_OPEN_FILES. KS startup code needs to be re-designed so we can "
        "allocate memory here!\n");
}

// The entry stays, with its names and counters, so that ReopenKnown can go straight to the path.
// The stream must be nulled because the C library may hand out the same address for another file,
// and EntryOf compares addresses.
void CloseEntry(OpenFileInfo& e) {
  KSReport::trace("FileManager::close: closing file '%s'.\n", e.actualName.c_str());
  if (e.stream) std::fclose(e.stream);
  e.stream = nullptr;
  e.open = false;
}

// Steps shared by open and openAbsolute: a name opened before is reopened at the path that worked.
// A reopen that fails (the file went away) is reported and the caller searches again.
FILE* ReopenKnown(const char* who, const char* name, const char* mode) {
  FILE* stream = nullptr;
  for (OpenFileInfo& e : S().openFiles) {
    // Letter case is ignored, so "Map.dat" and "MAP.DAT" share an entry even where the file system
    // tells them apart.
    if (::strcasecmp(e.givenName.c_str(), name) != 0) continue;
    // A name has one live stream at a time: opening it again closes the earlier stream, and a
    // FILE* still held from the first open must not be used any more.
    if (e.open) {
      KSReport::warning("%s: file '%s' currently open. closing.\n", who, e.actualName.c_str());
      CloseEntry(e);
    }
    if (stream) continue;  // later entries of the same name only get closed
    // No case-insensitive lookup is needed, as actualName is the path that the first open settled
    // on. The mode may differ from the recorded accessMode, which is left unchanged.
    FILE* f = platform::OpenFile(e.actualName, mode, false);
    if (f) {
      stream = f;
      e.stream = f;
      e.size = SizeOf(e.actualName);
      e.open = true;
      ++e.timesOpened;
      KSReport::trace("%s: file '%s' now open %d times.\n", who, e.actualName.c_str(), e.timesOpened);
    } else {
      // The entry stays closed. If the caller's new search succeeds, AddFile appends a second
      // entry with the same given name, which is why this loop goes on through the whole table.
      KSReport::error(
          "%s: file '%s' was opened before, but cannot be opened again. check for illegal access mode.\n", who,
          e.actualName.c_str());
    }
  }
  KSReport::trace("%s: finished searching list of opened files.\n", who);
  if (stream) {
    KSReport::trace("%s: seeking to start of file.\n", who);
    std::fseek(stream, 0, SEEK_SET);
  }
  return stream;
}

}  // namespace

void FileManager::startup() {
  KSReport::trace("FileManager::startup: starting...\n");
  // Repeated calls, and calls made while startup is running, do nothing.
  if (S().started || S().starting) return;
  S().pathSeparator = "NOT SET!";
  S().pathSeparator = "\\";
  ForgetPathsAndFiles();
  // Must be set before the steps below, so that code they call does not start the manager again.
  S().starting = true;
  if (::strcasecmp(S().pathSeparator.c_str(), "NOT SET!") == 0)
    KSReport::fatal("FileManager::setPathSeparator: pathSeparator NOT SET!\n");
  SetHDPath();
  // The order of these calls is the search order, so a hard-disk copy hides one on the CD. With
  // "/ks/" and a CD setting of "D:\" the list is "/ks/", "D:\client\", "/ks/tutorial\",
  // "D:\client\tutorial\". SetCDPath adds its own path.
  addSearchPath(S().hdPath.c_str());
  SetCDPath();
  addSearchPath((S().hdPath + "tutorial" + S().pathSeparator).c_str());
  // Without a CD path this adds the relative "tutorial\".
  addSearchPath((S().cdPath + "tutorial" + S().pathSeparator).c_str());
  LogSearchPaths("FileManager::startup: search paths are:\n");
  S().starting = false;
  S().started = true;
}

void FileManager::shutdown() {
  KSReport::trace("FileManager::shutdown: stopping...\n");
  if (!S().started) return;
  // The report has to come first, since the next call empties the table it prints.
  reportOpenFiles();
  ForgetPathsAndFiles();
  S().starting = false;
  S().started = false;
  KSReport::trace("FileManager::shutdown: stopped.\n");
}

namespace {

// The hard-disk or CD path ("HD", "CD"), starting the manager when nothing started it yet (the flag
// and the path are read after that start).
const char* StartedPath(const char* which, const bool& set, const std::string& path) {
  if (!S().starting && !S().started) {
    KSReport::warning("FileManager::get%sPath: had to startup FileManager. KS startup code needs to be re-designed!\n",
                      which);
    FileManager::startup();
  }
  if (!set)
    KSReport::fatal("FileManager::get%sPath: %sPath is not set. maybe you have not called FileManager::startup?\n",
                    which, which);
  return path.c_str();
}

}  // namespace

// The pointer belongs to the shared state; copy the text if it must outlast a shutdown or a new
// startup.
const char* FileManager::getHDPath() { return StartedPath("HD", S().hdPathSet, S().hdPath); }
const char* FileManager::getCDPath() { return StartedPath("CD", S().cdPathSet, S().cdPath); }

// Does not start the manager: before the first startup it answers "NOT SET!".
const char* FileManager::getPathSeparator() { return S().pathSeparator.c_str(); }

void FileManager::addSearchPath(const char* path) {
  if (!path) return;
  if (std::strlen(path) >= static_cast<std::size_t>(SearchPathInfo::MAX_PATH_LENGTH))
    KSReport::fatal(
        "FileManager::addSearchPath: strlen(new_path) >= SearchPathInfo::MAX_PATH_LENGTH. KS startup code needs to "
        "be re-designed so we can allocate memory here!\n");
  for (const SearchPathInfo& p : S().searchPaths) {
    // An exact comparison: the same folder in other letter case, or without its final separator,
    // counts as a new path.
    if (p.path == path) {
      KSReport::trace("FileManager::addSearchPath: '%s' is already a search path.\n", path);
      return;
    }
  }
  S().searchPaths.push_back({path});
  LogSearchPaths("FileManager::addSearchPath: search paths are:\n");
  // Tested after the append, so 9 paths fit and the 10th is fatal. startup uses up to 4 of them,
  // which leaves 5 for other callers.
  if (S().searchPaths.size() >= static_cast<std::size_t>(MAX_SEARCH_PATHS))
    KSReport::fatal(
        "FileManager::addSearchPath: numSearchPaths >= MAX_SEARCH_PATHS. KS startup code needs to be re-designed so "
        "we can allocate memory here!\n");
}

int FileManager::numSearchPaths() { return static_cast<int>(S().searchPaths.size()); }

std::string FileManager::searchPath(int index) {
  if (index < 0 || index >= numSearchPaths()) return {};
  return S().searchPaths[static_cast<std::size_t>(index)].path;
}

FILE* FileManager::open(const char* name, const char* mode) {
  if (!name || !mode) return nullptr;
  KSReport::trace("FileManager::open: begin. filename='%s'\n", name);
  SelfStart("FileManager::open");
  // The table comes before the search list, so a name stays tied to the file it first opened, even
  // if a search path added since would offer another copy.
  if (FILE* f = ReopenKnown("FileManager::open", name, mode)) return f;

  KSReport::trace("FileManager::open: looking for file with name 'as-is' on all search paths.\n");
  // All paths are tried with the exact spelling before any is tried ignoring case, so an exact
  // match on the last path wins over a differently spelled one on the first.
  for (int round = 0; round < 2; ++round) {
    bool ignoreCase = round == 1;
    if (ignoreCase) {
      KSReport::warning(
          "FileManager::open: failed to open '%s' with given mode '%s' on any of paths in searchPaths.\n", name, mode);
      KSReport::warning("FileManager::open ('fuzzy find'): looking for '%s' on searchPaths, but ignoring case.\n",
                        name);
    }
    for (const SearchPathInfo& p : S().searchPaths) {
      std::string full = p.path + name;
      if (!ignoreCase) KSReport::trace("FileManager::open: trying to open '%s' with mode '%s'.\n", full.c_str(), mode);
      std::string actual;
      FILE* f = platform::OpenFile(full, mode, ignoreCase, &actual);
      if (!f) continue;
      // Records the resolved path beside the requested name, so the next open of this name needs
      // no search.
      AddFile(name, actual, mode, f);
      KSReport::trace("FileManager::open: opened '%s' with mode '%s'.\n", actual.c_str(), mode);
      KSReport::trace("FileManager::open: seeking to start of file.\n");
      std::fseek(f, 0, SEEK_SET);
      return f;
    }
  }
  KSReport::warning(
      "FileManager::open: failed to open '%s' with given mode '%s' on any of paths in searchPaths, even by ignoring "
      "case.\n",
      name, mode);
  return nullptr;
}

FILE* FileManager::openAbsolute(const char* name, const char* mode) {
  if (!name || !mode) return nullptr;
  KSReport::trace("FileManager::openAbsolute: begin. filename='%s'\n", name);
  SelfStart("FileManager::openAbsolute");
  // The table is shared with open: a name that open has already found on a search path is reopened
  // there, not taken as a path of its own.
  if (FILE* f = ReopenKnown("FileManager::openAbsolute", name, mode)) return f;
  KSReport::trace("FileManager::openAbsolute: looking for file with name 'as-is'.\n");
  KSReport::trace("FileManager::openAbsolute: trying to open '%s' with mode '%s'.\n", name, mode);
  std::string actual;
  // One pass, ignoring case from the start and leaving the search paths out.
  FILE* f = platform::OpenFile(name, mode, true, &actual);
  if (!f) {
    KSReport::warning("FileManager::openAbsolute: failed to open '%s'.\n", name);
    return nullptr;
  }
  AddFile(name, actual, mode, f);
  KSReport::trace("FileManager::openAbsolute: opened '%s' with mode '%s'.\n", actual.c_str(), mode);
  KSReport::trace("FileManager::openAbsolute: seeking to start of file.\n");
  std::fseek(f, 0, SEEK_SET);
  return f;
}

int FileManager::seek(FILE* stream, long offset, int whence) {
  // Unlike read and write, which accept any stream, this insists on an open table entry.
  if (!EntryOf(stream, true)) KSReport::fatal("FileManager::seek: trying to seek into unopened or unknown file!\n");
  return std::fseek(stream, offset, whence);
}

size_t FileManager::read(void* buffer, size_t itemSize, size_t count, FILE* stream) {
  if (!stream || !buffer) return 0;
  // Counts calls, not items or bytes, and keeps counting across reopens.
  for (OpenFileInfo& e : S().openFiles)
    if (e.stream == stream) ++e.reads;
  size_t got = std::fread(buffer, itemSize, count, stream);
  // Reaching the end of the file also gives a short count, so a caller that reads until the end
  // gets this warning on its last read.
  if (got != count)
    KSReport::warning("FileManager::read: items_read(%d) != count(%d)\n", static_cast<int>(got),
                      static_cast<int>(count));
  return got;
}

size_t FileManager::write(const void* buffer, size_t itemSize, size_t count, FILE* stream) {
  if (!stream || !buffer) return 0;
  // A short count is returned without a report; the caller has to compare it with count.
  return std::fwrite(buffer, itemSize, count, stream);
}

void FileManager::close(FILE* stream) {
  if (!stream) return;
  // A second close of the same stream finds no entry, because the first one nulled it, and so ends
  // in the warning instead of a double fclose.
  OpenFileInfo* e = EntryOf(stream, true);
  if (!e) {
    KSReport::warning("FileManager::close: trying to close unopened or unknown file!\n");
    return;
  }
  CloseEntry(*e);
}

namespace {
// Opens for loading and answers the table's size of the file; 0 closes it again.
FILE* OpenForLoad(const char* name, bool quiet, int32_t& size) {
  size = 0;
  FILE* f = FileManager::open(name, "rb");
  if (!f) {
    KSReport::warning("FileManager::load: failed to load '%s'.\n", name);
    return nullptr;
  }
  OpenFileInfo* e = EntryOf(f, true);
  if (!e) KSReport::fatal("FileManager::getOpenFileSize: file not found.\n");
  size = e->size;
  // An empty file counts as a failed load, so callers cannot tell it from a missing one by the
  // result. `quiet` silences just the error line; the warning still appears.
  if (size <= 0) {
    if (!quiet) KSReport::error("FileManager::load: len=%d.\n", size);
    FileManager::close(f);
    KSReport::warning("FileManager::load: failed to load '%s'.\n", name);
    return nullptr;
  }
  return f;
}

// A whole file read short means it changed under us: reported, and the load fails.
bool ReadAll(const char* name, FILE* f, uint8_t* into, int32_t size) {
  // With an item size of 1 the returned count is in bytes and can be compared with the size
  // directly.
  size_t got = FileManager::read(into, 1, static_cast<size_t>(size), f);
  // Closed before the count is checked, so both outcomes release the stream.
  FileManager::close(f);
  if (got != static_cast<size_t>(size)) {
    KSReport::error("FileManager::load: file '%s'. loaded(%d) != len(%d)\n", name, static_cast<int>(got), size);
    return false;
  }
  return true;
}
}  // namespace

int32_t FileManager::load(const char* name, uint8_t** buffer, bool quiet) {
  if (!name || !buffer) return 0;
  int32_t size = 0;
  FILE* f = OpenForLoad(name, quiet, size);
  if (!f) return 0;
  uint8_t* into = *buffer;
  // Remembers who owns the memory: after a failed read a buffer allocated here is freed, while the
  // caller's own is kept, though part of it may have been overwritten.
  bool allocated = false;
  if (!into) {
    KSReport::trace("FileManager::load: file '%s'. allocating %d bytes of memory\n", name, size);
    into = new uint8_t[static_cast<size_t>(size)];
    allocated = true;
  }
  if (!ReadAll(name, f, into, size)) {
    if (allocated) delete[] into;
    return 0;
  }
  *buffer = into;
  return size;
}

int32_t FileManager::load(const char* name, std::vector<uint8_t>& out, bool quiet) {
  // Cleared before the first check, so each failing path leaves it empty.
  out.clear();
  if (!name) return 0;
  int32_t size = 0;
  FILE* f = OpenForLoad(name, quiet, size);
  if (!f) return 0;
  out.resize(static_cast<size_t>(size));
  if (!ReadAll(name, f, out.data(), size)) {
    out.clear();
    return 0;
  }
  return size;
}

std::optional<std::string> FileManager::findFile(const char* name) {
  if (!name) return std::nullopt;
  SelfStart("FileManager::findFile");
  // The same two rounds as in open, exact spelling first. Each returns a path in the platform's
  // own form, the second with the letter case found on disk.
  for (int round = 0; round < 2; ++round) {
    for (const SearchPathInfo& p : S().searchPaths) {
      std::string full = p.path + name;
      if (round == 0) {
        std::string native = platform::NativePath(full);
        if (platform::FileExists(native, false)) return native;
      } else if (platform::FileExists(full, true)) {
        return platform::ResolvePathIgnoringCase(full);
      }
    }
  }
  return std::nullopt;
}

bool FileManager::writeFileAtomically(const char* name, std::span<const uint8_t> bytes, unsigned createMode,
                                      bool forceMode) {
  if (!name) return false;
  // An existing copy is rewritten where it lies, which may be a CD or tutorial folder; the program
  // folder is used when no search path has the name.
  std::optional<std::string> target = findFile(name);
  // A new file: the program folder's path, its folders named with the program's "\\".
  std::string path = target ? *target : platform::NativePath(std::string(getHDPath()) + name);
  if (!platform::AtomicWriteFile(path, bytes, createMode, forceMode)) {
    // errno must still be that of the failed write, so no other call may be put in between.
    KSReport::error("FileManager::writeFileAtomically: cannot write '%s' (%s).\n", path.c_str(), std::strerror(errno));
    return false;
  }
  return true;
}

void FileManager::reportOpenFiles() {
  KSReport::trace("FileManager::reportOpenFiles:\n");
  KSReport::trace(" open timesOpened         size numreads            givenName actualName\n");
  for (const OpenFileInfo& e : S().openFiles)
    KSReport::trace("%s %11d %12d %8d %20s %s\n", e.open ? "  yes" : "   no", e.timesOpened, e.size, e.reads,
                    e.givenName.c_str(), e.actualName.c_str());
}

// Includes closed entries, which stay in the table.
int FileManager::numOpenFiles() { return static_cast<int>(S().openFiles.size()); }

const OpenFileInfo* FileManager::openFile(int index) {
  if (index < 0 || index >= numOpenFiles()) return nullptr;
  return &S().openFiles[static_cast<std::size_t>(index)];
}

bool FileManager::isStarted() { return S().started; }

// Also drops the started flag, so the next open runs startup again.
void FileManager::ResetForTests() { S() = State{}; }
