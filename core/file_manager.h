#pragma once
// FileManager: the process-wide service through which the program opens its files by bare name.
// It knows the program folder (the hard-disk path), the installation CD path and a short list of
// search paths, opens a name by trying each search path in order (first as written, then ignoring
// letter case), and keeps a table of every file it ever opened, written to the log at shutdown.
// Main thread only. Names may use "\" as separator; the file layer maps it.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct SearchPathInfo {
  static constexpr int MAX_PATH_LENGTH = 512;
  static constexpr int MAX_ACCESS_MODE_LENGTH = 8;
  std::string path;
};

struct OpenFileInfo {
  std::string givenName;   // the name the caller asked for
  std::string actualName;  // the path that was opened
  std::string accessMode;  // the mode of the first open
  FILE* stream = nullptr;
  bool open = false;
  int32_t timesOpened = 0;
  int32_t size = 0;  // from the file system when added or last reopened; 0 when unknown
  int32_t reads = 0;
};

class FileManager {
 public:
  static constexpr int MAX_SEARCH_PATHS = 10;
  static constexpr int MAX_OPEN_FILES = 1000;
  static constexpr int MAX_CD_PATH_LENGTH = 1024;

  static void startup();
  static void shutdown();

  static const char* getHDPath();
  static const char* getCDPath();
  static const char* getPathSeparator();

  // Appends a search path (joined to names by plain concatenation, so it should end with "\").
  // A path already in the list is not added again.
  static void addSearchPath(const char* path);
  static int numSearchPaths();
  static std::string searchPath(int index);

  static FILE* open(const char* name, const char* mode);
  static FILE* openAbsolute(const char* name, const char* mode);
  static int seek(FILE* stream, long offset, int whence);
  static size_t read(void* buffer, size_t itemSize, size_t count, FILE* stream);
  static size_t write(const void* buffer, size_t itemSize, size_t count, FILE* stream);
  static void close(FILE* stream);

  // Loads a whole file found through the search paths. With *buffer null, allocates exactly the
  // file's size with new[] (the caller frees it with delete[]); otherwise *buffer must hold it.
  // Answers the number of bytes loaded, 0 on failure (then *buffer is left as it was).
  static int32_t load(const char* name, uint8_t** buffer, bool quiet);
  // The same into a vector (resized to the file's size); 0 and an empty vector on failure.
  static int32_t load(const char* name, std::vector<uint8_t>& out, bool quiet);

  // The path that open would read, without opening it or touching the table (for mappings).
  static std::optional<std::string> findFile(const char* name);
  // Rewrites a file atomically (a temporary beside it, renamed over it): the copy found on the
  // search paths, else a new file in the program folder. The folder must exist. An error report and
  // false when it cannot be written. createMode applies to a new file; forceMode forces it.
  static bool writeFileAtomically(const char* name, std::span<const uint8_t> bytes, unsigned createMode = 0644,
                                  bool forceMode = false);

  static void reportOpenFiles();

  // Tests: the table, and a fresh start (closes nothing; streams are the caller's).
  static int numOpenFiles();
  static const OpenFileInfo* openFile(int index);
  static bool isStarted();
  static void ResetForTests();
};
