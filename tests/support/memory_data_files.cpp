/*
 * Serves data entries from memory: the installed lookup finds a file by its index row, reads one
 * 12-byte index record and answers with a pointer into the held bytes.
 */
#include "tests/support/memory_data_files.h"

#include "core/le_bytes.h"
#include "render/data_entries.h"
#include "tools/sampledata/lib/anim_writer.h"
#include "tools/sampledata/lib/art_writer.h"
#include "tools/sampledata/lib/land_art.h"

namespace testsupport {

void MemoryDataFiles::Install() const {
  DataEntries().lookup = [this](int indexRow, int, uint32_t entry) -> DataEntry {
    auto it = files_.find(indexRow);
    if (it == files_.end()) return {};
    const std::vector<uint8_t>& index = it->second.Index();
    const std::vector<uint8_t>& data = it->second.Data();
    // Integer division ignores a partial last record: a 30-byte index holds entries 0 and 1, and
    // entry 2 comes back empty.
    if (entry >= index.size() / 12) return {};
    const uint8_t* r = index.data() + 12 * static_cast<size_t>(entry);
    const int32_t offset = LoadLE32s(r), length = LoadLE32s(r + 4);
    // Offsets are read as signed, so a record filled with 0xFF gives -1 and an empty entry.
    if (offset < 0 || length <= 0 || !RangeInside(offset, length, static_cast<int64_t>(data.size()))) return {};
    return DataEntry{data.data() + offset, static_cast<size_t>(length), LoadLE32(r + 8)};
  };
}

const MemoryDataFiles& MemoryDataFiles::Sample() {
  static const MemoryDataFiles files = [] {
    MemoryDataFiles f;
    f.Put(kArtIndexFile, sampledata::SampleArt());
    f.Put(5, sampledata::SampleAnimations());
    f.Put(9, sampledata::SampleTextures());
    return f;
  }();
  return files;
}

}  // namespace testsupport
