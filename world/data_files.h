#pragma once
// How the game-data code reaches its files: program-folder and CD paths, whole-file reads by path
// or by bare name (through the file manager's search paths), and read-only or writable whole-file
// mappings. The readers stay pure functions of bytes; this is the one place that opens files.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CMMF;
class CMMF_Wr;

namespace datafiles {

// The program-folder path of a file name (the file manager starts itself when needed).
std::string HdPath(const std::string& name);
// The CD path of a file name, or empty when no CD path is set.
std::string CdPath(const std::string& name);
// True when the file opens for reading (names in any case, "\" or "/").
bool CanOpen(const std::string& path);
// The whole file, or nullopt when it cannot be opened.
std::optional<std::vector<uint8_t>> ReadWhole(const std::string& path);
// The whole file found by bare name on the search paths, or nullopt (also for an empty file).
std::optional<std::vector<uint8_t>> ReadByName(const std::string& name);

// A whole file mapped for reading (CMMF).
class ReadMapping {
 public:
  ReadMapping();
  ~ReadMapping();
  ReadMapping(const ReadMapping&) = delete;
  ReadMapping& operator=(const ReadMapping&) = delete;

  // Maps the file; null when it is missing or cannot be mapped (shown in a box when showErrors is
  // set). An empty file maps to a zero-length view.
  const uint8_t* Open(const std::string& path, bool showErrors);
  void Close();
  const uint8_t* Base() const { return base_; }
  int64_t Size() const { return size_; }

 private:
  std::unique_ptr<CMMF> map_;
  const uint8_t* base_ = nullptr;
  int64_t size_ = 0;
};

// A file of a fixed size, created (or truncated) zero-filled and mapped for reading and writing (CMMF_Wr).
class WriteMapping {
 public:
  WriteMapping();
  ~WriteMapping();
  WriteMapping(const WriteMapping&) = delete;
  WriteMapping& operator=(const WriteMapping&) = delete;

  uint8_t* Open(const std::string& path, int32_t size);
  // Flushes and unmaps.
  void Close();
  uint8_t* Base() const { return base_; }

 private:
  std::unique_ptr<CMMF_Wr> map_;
  uint8_t* base_ = nullptr;
};

}  // namespace datafiles
