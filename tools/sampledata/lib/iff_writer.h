#pragma once
// Builds images of nested FORM/CHUNK blocks (big-endian sizes, odd chunks padded) for the sample
// language files and for tests that need broken ones.
#include <cstdint>
#include <string>
#include <vector>

namespace sampledata {

class IffWriter {
 public:
  void BeginForm(const char* formType);
  void EndForm();
  void BeginChunk(const char* tag);
  void EndChunk();

  void PutInt32(int32_t v);  // little-endian, as the language files hold their numbers
  void PutString(const std::string& s);      // 8-bit, zero-terminated
  void PutWideString(const std::u16string& s);  // 16-bit little-endian, zero-terminated
  void PutBytes(const std::vector<uint8_t>& b);

  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  void PutTag(const char* tag);
  std::vector<uint8_t> bytes_;
  std::vector<std::size_t> open_;  // offsets of the size words of the open blocks
};

}  // namespace sampledata
