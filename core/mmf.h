#pragma once
// Memory-mapped files. CMMF maps a whole existing file for reading; CMMF_Wr opens or creates a
// file of a given size and maps it for reading and writing. The data cache maps every game data file
// through them; the light and Unicode font files are mapped the same way. A pointer into a view is
// valid until Close (or the object's end).
#include <cstdint>
#include <string>

#include "platform/mapped_file.h"

class CMMF {
 public:
  explicit CMMF(const char* name);
  ~CMMF();
  CMMF(const CMMF&) = delete;
  CMMF& operator=(const CMMF&) = delete;

  // Maps the file; the base address, or null (with the "MMF Error" box when showErrors is set).
  const uint8_t* Open(bool showErrors);
  // Copies length bytes from base + offset; answers the bytes copied (0 when the range is not
  // inside the view).
  int32_t Read(int32_t offset, int32_t length, void* destination) const;
  // Unmaps; the name is kept so the file can be opened again.
  void Close();

  void setName(const char* name);
  const std::string& name() const { return name_; }
  const uint8_t* base() const { return file_.IsOpen() ? file_.Data() : nullptr; }
  int32_t size() const { return size_; }

 private:
  platform::MappedFile file_;
  int32_t size_ = 0;
  std::string name_;
};

class CMMF_Wr {
 public:
  CMMF_Wr(const char* name, int32_t size);
  ~CMMF_Wr();
  CMMF_Wr(const CMMF_Wr&) = delete;
  CMMF_Wr& operator=(const CMMF_Wr&) = delete;

  uint8_t* Open();
  // Flushes the view to the file and unmaps it.
  void Close();

  void setName(const char* name);
  const std::string& name() const { return name_; }
  uint8_t* base() const { return file_.IsOpen() ? file_.Data() : nullptr; }
  int32_t size() const { return size_; }

 private:
  platform::MappedFile file_;
  int32_t size_ = 0;
  std::string name_;
};
