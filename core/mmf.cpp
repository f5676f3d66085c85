/*
 * Wraps platform::MappedFile in a reading and a writing class that remember a file name and map it
 * on Open. Each Open first drops the earlier view, so pointers taken from it end there. An
 * out-of-memory error goes to OutOfMemoryStop; other failures give null.
 */
#include "core/mmf.h"

#include <cstdio>
#include <cstring>

#include "core/app.h"
#include "core/ks_report.h"
#include "platform/message_box.h"

namespace {

void ShowMmfError(const char* format, const std::string& name, int code) {
  char text[1200];
  std::snprintf(text, sizeof text, format, name.c_str(), code);
  platform::ShowMessageBox(text, "MMF Error", platform::MB_OK | platform::MB_ICONERROR);
}

// Reports a null before it can reach std::string, which must not be built from one.
std::string CheckedName(const char* name, const char* who) {
  if (!name) KSReport::fatal("%s: new_name == NULL\n", who);
  return name;
}

}  // namespace

CMMF::CMMF(const char* name) {
  KSReport::trace("CMMF::CMMF: begin. file '%s'\n", name ? name : "(null)");
  setName(name);
}

CMMF::~CMMF() { file_.Close(); }

// A view already open stays as it is; the new name counts from the next Open.
void CMMF::setName(const char* name) { name_ = CheckedName(name, "CMMF::setName"); }

const uint8_t* CMMF::Open(bool showErrors) {
  if (name_.empty()) return nullptr;
  file_.Close();
  // Zeroed before the attempt, so a failed Open leaves no old size behind.
  size_ = 0;
  if (!file_.OpenReadOnly(name_)) {
    if (file_.LastError() == platform::MapError::OutOfMemory) OutOfMemoryStop();
    if (showErrors)
      ShowMmfError(file_.FailedWhileOpening() ? "Failed to open mmf %s: Error %d."
                                              : "Failed to create mapping for mmf %s: Error %d.",
                   name_, file_.LastErrorCode());
    return nullptr;
  }
  if (file_.Size() > INT32_MAX) {
    // The data files' offsets are 32-bit; a larger file cannot be addressed.
    file_.Close();
    KSReport::error("CMMF::Open: file '%s' is too large to map.\n", name_.c_str());
    if (showErrors) ShowMmfError("Failed to create mapping for mmf %s: Error %d.", name_, 27);
    return nullptr;
  }
  size_ = static_cast<int32_t>(file_.Size());
  return file_.Data();
}

int32_t CMMF::Read(int32_t offset, int32_t length, void* destination) const {
  if (!file_.IsOpen() || !destination || offset < 0 || length <= 0) return 0;
  // The sum is made in 64 bits, since an offset of 2147483000 plus a length of 1000 would overflow
  // int32_t.
  if (static_cast<int64_t>(offset) + length > size_) {
    KSReport::error("CMMF::Read: %d bytes at %d lie outside '%s' (%d bytes).\n", length, offset, name_.c_str(), size_);
    return 0;
  }
  std::memcpy(destination, file_.Data() + offset, static_cast<size_t>(length));
  return length;
}

void CMMF::Close() {
  file_.Close();
  size_ = 0;
}

CMMF_Wr::CMMF_Wr(const char* name, int32_t size) : size_(size < 0 ? 0 : size) {
  KSReport::trace("CMMF_Wr::CMMF_Wr(const char *theName, int theSize): begin.\n");
  setName(name);
}

CMMF_Wr::~CMMF_Wr() { Close(); }

void CMMF_Wr::setName(const char* name) { name_ = CheckedName(name, "CMMF::setName"); }

uint8_t* CMMF_Wr::Open() {
  file_.Close();
  if (!file_.OpenReadWrite(name_, size_)) {
    if (file_.LastError() == platform::MapError::OutOfMemory) OutOfMemoryStop();
    // A failure to open is shown to the user, while a failed mapping goes to the log.
    if (file_.FailedWhileOpening()) {
      ShowMmfError("Failed to open mmf_wr %s: Error %d.", name_, file_.LastErrorCode());
    } else {
      char text[1200];
      std::snprintf(text, sizeof text, "Failed to create mapping for mmf_wr %s: Error %d.", name_.c_str(),
                    file_.LastErrorCode());
      KSReport::error("CMMF_Wr::Open: %s", text);
    }
    return nullptr;
  }
  return file_.Data();
}

void CMMF_Wr::Close() {
  // The open test lets the destructor call this after an explicit Close without flushing again.
  if (file_.IsOpen() && !file_.Flush()) KSReport::error("CMMF_Wr: flushing '%s' failed.\n", name_.c_str());
  file_.Close();
}
