/*
 * Keeps an index of 12-byte little-endian records and a data buffer that only grows. Set appends
 * an item and points its record at it, Item and Extra read back through the records, and Write
 * stores both buffers. SetRecord can store offsets that fit no data, so Item checks the range
 * before copying.
 */
#include "tools/sampledata/lib/indexed_file_writer.h"

#include "core/le_bytes.h"
#include "tools/sampledata/lib/installation.h"

namespace sampledata {

IndexedFile::IndexedFile(int32_t entries) : index_(static_cast<std::size_t>(entries) * 12, 0) {
  for (int32_t i = 0; i < entries; ++i) SetRecord(i, -1, 0, 0);
}

IndexedFile IndexedFile::FromBytes(std::vector<uint8_t> index, std::vector<uint8_t> data) {
  IndexedFile f(0);
  // Drops an incomplete last record: 30 bytes become 24, which is two records.
  index.resize(index.size() / 12 * 12);
  f.index_ = std::move(index);
  f.data_ = std::move(data);
  return f;
}

void IndexedFile::SetRecord(int32_t id, int32_t offset, int32_t length, int32_t extra) {
  if (id < 0 || id >= Entries()) return;
  uint8_t* p = index_.data() + static_cast<std::size_t>(id) * 12;
  StoreLE32(p, static_cast<uint32_t>(offset));
  StoreLE32(p + 4, static_cast<uint32_t>(length));
  StoreLE32(p + 8, static_cast<uint32_t>(extra));
}

void IndexedFile::Set(int32_t id, const std::vector<uint8_t>& bytes, int32_t extra) {
  // Has to look before SetRecord changes the record. The replaced bytes stay in the data buffer,
  // and a record of length 0 does not count as holding an item.
  if (!Item(id).empty()) rewritten_.push_back(id);
  // The current end of the data is the new item's offset, so this comes before the insert.
  SetRecord(id, static_cast<int32_t>(data_.size()), static_cast<int32_t>(bytes.size()), extra);
  data_.insert(data_.end(), bytes.begin(), bytes.end());
}

void IndexedFile::AppendData(const std::vector<uint8_t>& bytes) { data_.insert(data_.end(), bytes.begin(), bytes.end()); }

std::vector<uint8_t> IndexedFile::Item(int32_t id) const {
  if (id < 0 || id >= Entries()) return {};
  const uint8_t* p = index_.data() + static_cast<std::size_t>(id) * 12;
  int32_t offset = LoadLE32s(p), length = LoadLE32s(p + 4);
  if (offset < 0 || length <= 0 || !RangeInside(offset, length, static_cast<int64_t>(data_.size()))) return {};
  return std::vector<uint8_t>(data_.begin() + offset, data_.begin() + offset + length);
}

int32_t IndexedFile::Extra(int32_t id) const {
  if (id < 0 || id >= Entries()) return 0;
  return LoadLE32s(index_.data() + static_cast<std::size_t>(id) * 12 + 8);
}

bool IndexedFile::Write(const std::string& folder, const std::string& indexName, const std::string& dataName) const {
  std::vector<uint8_t> data = data_;
  if (data.empty()) data.assign(4, 0);
  // When the index cannot be written, the data file is not attempted.
  return WriteFile(folder, indexName, index_) && WriteFile(folder, dataName, data);
}

}  // namespace sampledata
