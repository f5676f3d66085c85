#pragma once
// How the game-data code reaches its files: program-folder and CD paths, whole-file reads by path
// or by bare name, and read-only or writable whole-file mappings. One small seam, so the readers
// stay pure functions of bytes and the way files are found can change in one place.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace datafiles {

// The program-folder path of a file name.
std::string HdPath(const std::string& name);
// The CD path of a file name, or empty when no CD path is set.
std::string CdPath(const std::string& name);
// True when the file opens for reading.
bool CanOpen(const std::string& path);
// The whole file, or nullopt when it cannot be opened.
std::optional<std::vector<uint8_t>> ReadWhole(const std::string& path);
// The whole file found by bare name on the search paths, or nullopt.
std::optional<std::vector<uint8_t>> ReadByName(const std::string& name);

// Tests: the program folder and the CD folder (empty: none). By default the program folder is the
// current folder and there is no CD path.
void SetFoldersForTests(const std::string& hd, const std::string& cd);
void ResetForTests();

// A whole file mapped for reading.
class ReadMapping {
 public:
  ReadMapping() = default;
  ~ReadMapping();
  ReadMapping(const ReadMapping&) = delete;
  ReadMapping& operator=(const ReadMapping&) = delete;

  // Maps the file; null when it is missing, empty or cannot be mapped (shown in a box when
  // showErrors is set).
  const uint8_t* Open(const std::string& path, bool showErrors);
  void Close();
  const uint8_t* Base() const { return base_; }
  int64_t Size() const { return size_; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  const uint8_t* base_ = nullptr;
  int64_t size_ = 0;
  void* impl_ = nullptr;
};

// A file of a fixed size, created (or truncated) and mapped for reading and writing.
class WriteMapping {
 public:
  WriteMapping() = default;
  ~WriteMapping();
  WriteMapping(const WriteMapping&) = delete;
  WriteMapping& operator=(const WriteMapping&) = delete;

  uint8_t* Open(const std::string& path, int64_t size);
  // Flushes and unmaps.
  void Close();
  uint8_t* Base() const { return base_; }
  int64_t Size() const { return size_; }

 private:
  std::string path_;
  uint8_t* base_ = nullptr;
  int64_t size_ = 0;
  void* impl_ = nullptr;
};

}  // namespace datafiles
