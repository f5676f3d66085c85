#pragma once
// An index file and its data file in the making: 12-byte records {offset, length, extra} and the
// items' bytes one after another. Every record starts absent (offset -1).
#include <cstdint>
#include <string>
#include <vector>

namespace sampledata {

class IndexedFile {
 public:
  explicit IndexedFile(int32_t entries);
  // A pair written elsewhere, for reading its items back.
  static IndexedFile FromBytes(std::vector<uint8_t> index, std::vector<uint8_t> data);

  // Appends the item's bytes to the data file and points record `id` at them. Setting a record
  // that already holds an item replaces it and is remembered in Rewritten().
  void Set(int32_t id, const std::vector<uint8_t>& bytes, int32_t extra = 0);
  // Writes a record as given (for fixtures of damaged records).
  void SetRecord(int32_t id, int32_t offset, int32_t length, int32_t extra);
  // Appends bytes no record points at.
  void AppendData(const std::vector<uint8_t>& bytes);

  int32_t Entries() const { return static_cast<int32_t>(index_.size() / 12); }
  const std::vector<uint8_t>& Index() const { return index_; }
  const std::vector<uint8_t>& Data() const { return data_; }
  // The bytes of item `id` as written, or empty when it is absent or points outside the data.
  std::vector<uint8_t> Item(int32_t id) const;
  int32_t Extra(int32_t id) const;
  // The ids set a second time, in order: two writers meaning two pictures for one id show here.
  const std::vector<int32_t>& Rewritten() const { return rewritten_; }

  // Writes both files; an empty data file gets 4 zero bytes (an empty file cannot be mapped).
  bool Write(const std::string& folder, const std::string& indexName, const std::string& dataName) const;

 private:
  std::vector<uint8_t> index_;
  std::vector<uint8_t> data_;
  std::vector<int32_t> rewritten_;
};

}  // namespace sampledata
