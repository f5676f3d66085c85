/*
 * Builds nested blocks front to back in one buffer. A Begin call writes a zero size word and
 * pushes its offset on open_; the matching End call pops it and fills in the size, so blocks must
 * close innermost first.
 */
#include "tools/sampledata/lib/iff_writer.h"

namespace sampledata {

void IffWriter::PutTag(const char* tag) {
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(tag[i]));
}

void IffWriter::BeginForm(const char* formType) {
  PutTag("FORM");
  open_.push_back(bytes_.size());
  bytes_.insert(bytes_.end(), 4, 0);
  PutTag(formType);
}

void IffWriter::BeginChunk(const char* tag) {
  PutTag(tag);
  open_.push_back(bytes_.size());
  bytes_.insert(bytes_.end(), 4, 0);
}

// Needs an open block. The size leaves out the block's tag and the size word itself.
void IffWriter::EndChunk() {
  std::size_t at = open_.back();
  open_.pop_back();
  uint32_t size = static_cast<uint32_t>(bytes_.size() - at - 4);
  for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<uint8_t>(size >> (24 - 8 * i));
  // The pad byte comes after the size is taken, so only enclosing blocks count it: 3 bytes of
  // content give size 3 but take 12 bytes of the parent.
  if (size & 1) bytes_.push_back(0);
}

void IffWriter::EndForm() { EndChunk(); }

void IffWriter::PutInt32(int32_t v) {
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

void IffWriter::PutString(const std::string& s) {
  bytes_.insert(bytes_.end(), s.begin(), s.end());
  bytes_.push_back(0);
}

void IffWriter::PutWideString(const std::u16string& s) {
  for (char16_t u : s) {
    bytes_.push_back(static_cast<uint8_t>(u));
    bytes_.push_back(static_cast<uint8_t>(u >> 8));
  }
  bytes_.push_back(0);
  bytes_.push_back(0);
}

void IffWriter::PutBytes(const std::vector<uint8_t>& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }

}  // namespace sampledata
