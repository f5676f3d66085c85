#pragma once
// Whole-file memory mappings: read-only views of existing files, and read-write views of a file of
// a given size (created when missing). Names are resolved like platform/files.h does (any case, "\").
#include <cstdint>
#include <string>

namespace platform {

enum class MapError { None, NotFound, OutOfMemory, Other };

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Maps the whole existing file for reading. An empty file maps to a non-null, zero-length view.
  bool OpenReadOnly(const std::string& name);
  // Opens or creates the file, grows it to at least size bytes (a longer file is never shortened)
  // and maps its first size bytes for reading and writing.
  bool OpenReadWrite(const std::string& name, int64_t size);
  // Writes a read-write view back to its file.
  bool Flush();
  void Close();

  bool IsOpen() const { return base_ != nullptr; }
  uint8_t* Data() const { return base_; }
  int64_t Size() const { return size_; }
  // The system error number of the last failure, and its kind.
  int LastErrorCode() const { return error_; }
  MapError LastError() const { return kind_; }
  // True when the last failure happened opening the file (rather than sizing or mapping it).
  bool FailedWhileOpening() const { return failedOpening_; }

 private:
  void Fail(int code, bool opening = false);
  int fd_ = -1;
  uint8_t* base_ = nullptr;
  int64_t size_ = 0;
  bool mapped_ = false;  // false for the zero-length view of an empty file
  bool writable_ = false;
  int error_ = 0;
  MapError kind_ = MapError::None;
  bool failedOpening_ = false;
};

}  // namespace platform
