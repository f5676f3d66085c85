/*
 * Serves records and items of the game's data files as pointers, either straight into a file
 * mapping or into blocks of a mapped cache file. startup clears the state and picks the cache
 * file's name, Init opens the files and shutdown undoes both. GetCacheItem tries the patch table,
 * then reads the index record, through GetEntry when a file is cached, and then fetches the bytes.
 * All of them share one CacheState, in which each used cache block has a lookup node that must
 * come and go with it. A pointer into the cache holds only until its block is evicted or uncached,
 * so callers must not keep it across further requests.
 */
#include "world/data_cache.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/config.h"
#include "core/ks_report.h"
#include "core/le_bytes.h"
#include "core/shutdown_flags.h"
#include "platform/exit_registry.h"
#include "platform/message_box.h"
#include "world/cache_blocks.h"
#include "world/data_files.h"
#include "world/index_record.h"
#include "world/patch_table.h"

namespace {

// The two flags differ for a file on the CD path: it is used in place when there is no cache, yet
// is not on the hard disk.
struct FileSlot {
  datafiles::ReadMapping map;
  std::string path;
  bool onHD = false;     // found in the program folder
  bool inPlace = false;  // used through its mapping (on the hard disk, or when there is no cache)
};

// A node is either in a lookup chain, with every field in use, or in the free list, where next
// alone matters and the rest is -1.
struct LookupNode {
  int32_t row = -1;
  int32_t firstId = -1;
  int32_t block = -1;
  int32_t next = -1;
  int32_t prev = -1;
};

// The state is itself the eviction listener, so evicting a block inside Take drops its lookup node
// in the same step.
struct CacheState : CacheBlockStore::EvictionListener {
  bool maxHD = true;
  int32_t cacheSize = 0;
  bool useVerData = true;
  std::string supportAddress = "support@kestra-online.example";
  FileSlot files[kDataFileCount];
  bool initialised = false;
  std::string cacheFileName;
  bool cacheFileMade = false;
  datafiles::WriteMapping cacheMapping;
  CacheBlockStore blocks;
  std::vector<LookupNode> nodes;
  int32_t freeNode = -1;
  // One flat table of chain heads, kChainsPerFile for each file row; -1 is an empty chain.
  std::vector<int32_t> chains = std::vector<int32_t>(static_cast<std::size_t>(kDataFileCount) * CDHDCache::kChainsPerFile, -1);
  PatchTable patches;
  datafiles::ReadMapping patchFile;

  int32_t& Chain(int32_t row, int32_t firstId) {
    // The low 12 bits of the id pick the chain: 5000 and 904 both land in chain 904 of their row,
    // which is why FindNode compares the full id. kChainsPerFile must be at least 4096, or a chain
    // would run into the next row's.
    return chains[static_cast<std::size_t>(row) * CDHDCache::kChainsPerFile + (static_cast<uint32_t>(firstId) & 0xFFF)];
  }

  int32_t FindNode(int32_t row, int32_t firstId) {
    for (int32_t n = Chain(row, firstId); n != -1; n = nodes[n].next)
      if (nodes[n].firstId == firstId && nodes[n].row == row) return n;
    return -1;
  }

  // The caller must know that the pair is not filed yet, as no duplicate is looked for. There are
  // as many nodes as block headers, so the free list runs dry only if nodes and blocks have come
  // apart.
  void FileNode(int32_t row, int32_t firstId, int32_t block) {
    int32_t n = freeNode;
    if (n == -1) {
      KSReport::error("CDHDCache: no free lookup node for block %d.\n", block);
      return;
    }
    freeNode = nodes[n].next;
    int32_t& head = Chain(row, firstId);
    // The new node becomes the chain's head with the old head as its next, so the latest entry is
    // found first.
    nodes[n] = {row, firstId, block, head, -1};
    if (head != -1) nodes[head].prev = n;
    head = n;
  }

  void DropNode(int32_t n) {
    LookupNode& node = nodes[n];
    if (node.prev != -1)
      nodes[node.prev].next = node.next;
    else
      Chain(node.row, node.firstId) = node.next;
    if (node.next != -1) nodes[node.next].prev = node.prev;
    node = LookupNode{};
    node.next = freeNode;
    freeNode = n;
  }

  void OnEvict(int32_t block) override {
    // Readable here because the store calls the listener before it unlinks and clears the block.
    int32_t row = blocks.Get(block, CacheBlockStore::kRow), firstId = blocks.Get(block, CacheBlockStore::kFirstId);
    int32_t n = FindNode(row, firstId);
    // Comparing the block number as well keeps a node that belongs to another block from being
    // dropped.
    if (n == -1 || nodes[n].block != block) {
      KSReport::error("CDHDCache: evicted block %d (file %d, first id %d) has no lookup node.\n", block, row, firstId);
      return;
    }
    DropNode(n);
  }

  bool InPlace(int row) const { return files[row].inPlace; }
};

CacheState& S() {
  // Allocated once and not destroyed, so the state can still be used while other static objects
  // are torn down at exit.
  static CacheState* s = new CacheState;
  return *s;
}

int64_t FileSize(int row) { return S().files[row].map.Size(); }
const uint8_t* FileBase(int row) { return S().files[row].map.Base(); }

// Strings all nodes into the free list, for count 3 as 0, 1, 2, -1, and empties every chain. A
// count of 0 leaves nothing to file into. The block lists are not touched.
void ClearNodes(CacheState& s, int32_t count) {
  s.nodes.assign(static_cast<std::size_t>(count), LookupNode{});
  for (int32_t i = 0; i < count; ++i) s.nodes[static_cast<std::size_t>(i)].next = (i + 1 < count) ? i + 1 : -1;
  s.freeNode = count > 0 ? 0 : -1;
  for (int32_t& c : s.chains) c = -1;
}

void ReportBadRecord(int indexRow, int dataRow, int32_t item, const IndexRecord& r) {
  KSReport::warning("CDHDCache::GetCacheItem: item %d of '%s' has offset %d and length %d outside '%s'.\n", item,
                    kDataFiles[indexRow].fileName, r.offset, r.length, kDataFiles[dataRow].fileName);
}

// The bytes of one item once its index record is known; the record has been copied out already,
// so an eviction below cannot change it.
const uint8_t* ItemFromRecord(int indexRow, int dataRow, int32_t item, const IndexRecord& r, int32_t* length) {
  CacheState& s = S();
  // The record is checked against the size of the mapped data file before any pointer or copy is
  // made from it.
  ItemPlace place = CheckItemPlace(r, FileSize(dataRow));
  if (place != ItemPlace::Present) {
    if (place == ItemPlace::BadRecord && FileBase(dataRow)) ReportBadRecord(indexRow, dataRow, item, r);
    *length = 0;
    return nullptr;
  }
  if (s.InPlace(dataRow)) return FileBase(dataRow) + r.offset;

  // Items are filed under their own number, unlike index records, which are filed under the first
  // entry of their group.
  int32_t n = s.FindNode(dataRow, item);
  if (n != -1) {
    int32_t block = s.nodes[n].block;
    // Moves the block to the recent end, so that it is the last in line for eviction when the
    // caller reads it.
    s.blocks.Touch(block);
    return s.blocks.Data(block);
  }
  if (!s.blocks.Attached()) {
    KSReport::warning("CDHDCache::CacheIn: code would have crashed. returning 0 instead.\n");
    *length = 0;
    return nullptr;
  }
  // Tested here because GetCacheSpace treats a refusal by the store as the end of the program,
  // while one oversized item should just answer null.
  if (r.length > s.blocks.DataSize()) {
    KSReport::warning("CDHDCache::GetCacheItem: item %d of '%s' (%d bytes) is larger than the cache.\n", item,
                      kDataFiles[dataRow].fileName, r.length);
    *length = 0;
    return nullptr;
  }
  int32_t block = CDHDCache::GetCacheSpace(dataRow, item, r.length);
  uint8_t* dest = s.blocks.Data(block);
  std::memcpy(dest, FileBase(dataRow) + r.offset, static_cast<std::size_t>(r.length));
  // Filed after the space was taken: evictions on the way give their nodes back, so one is free
  // even if all were in use before.
  s.FileNode(dataRow, item, block);
  return dest;
}

bool EntryInside(int row, int32_t entry) {
  int32_t size = kDataFiles[row].entrySize;
  // The product is made in 64 bits, so a large entry number cannot wrap round into the file.
  return entry >= 0 && RangeInside(static_cast<int64_t>(entry) * size, size, FileSize(row));
}

void RefuseAfterShutdown(const char* what, int32_t* length) {
  KSReport::error(
      "%s: 'shutdownSequenceStarted'. program would probably crash if we did not set '*size = 0' and 'return "
      "NULL'!",
      what);
  if (length) *length = 0;
}

void MakeCache(CacheState& s) {
  int32_t k = s.cacheSize;
  if (k > CDHDCache::kMaxCacheSize) {
    KSReport::warning("CDHDCache::Init(): CacheSize %d is too large; using %d.\n", k, CDHDCache::kMaxCacheSize);
    k = CDHDCache::kMaxCacheSize;
  }
  // Returning here leaves the block store detached, which makes OpenWithCache use every opened
  // file in place.
  if (k < 1) {
    KSReport::warning("CDHDCache::Init(): CacheSize is %d: no cache file '%s'; files on the CD path are read in place.\n",
                      k, s.cacheFileName.c_str());
    return;
  }
  // Size 1 makes 4,000 headers and a file of 1,000,000 bytes: 24 + 4,000 * 24 = 96,024 bytes of
  // bookkeeping, then 903,976 of data. The three formulas must change together, or the data area
  // would overlap the headers or run past the mapping.
  const int32_t headers = 4000 * k;
  const int64_t fileSize = static_cast<int64_t>(k) * 1000000;
  const int32_t dataOffset = 96000 * k + 24;
  const int32_t dataSize = 904000 * k - 24;
  // One lookup node for each block header, the most that can be in use at once.
  ClearNodes(s, headers);
  KSReport::trace("CDHDCache::Init(): making a cache of size %d bytes.\n", static_cast<int32_t>(fileSize));
  KSReport::trace("CDHDCache::Init(): creating cache...\n");
  uint8_t* base = s.cacheMapping.Open(s.cacheFileName, fileSize);
  KSReport::trace("CDHDCache::Init(): opening cache...\n");
  if (!base) {
    KSReport::warning("CDHDCache::Init(): cannot make the cache file '%s'; files on the CD path are read in place.\n",
                      s.cacheFileName.c_str());
    std::remove(s.cacheFileName.c_str());
    // Back to no nodes, matching a store that stays detached.
    ClearNodes(s, 0);
    return;
  }
  // Set once the file really exists, because shutdown deletes the file on the strength of this
  // flag.
  s.cacheFileMade = true;
  KSReport::trace("CDHDCache::Init(): re-interpreting cache memory...\n");
  KSReport::trace("CDHDCache::Init(): copying data into cache memory...\n");
  s.blocks.Format(base, headers, dataOffset, dataSize);
  KSReport::trace("12. numBlockHeaders=%d\n", headers);
  KSReport::trace("CDHDCache::Init(): building cache lookup table...\n");
}

// Checks that the required files can be opened before it maps the first one. An optional file that
// is absent still gets a path and both flags, so the mapping's base, not the flags, tells whether
// its data is there.
void OpenMaxHD(CacheState& s) {
  KSReport::trace("CDHDCache::Init(): CApp::hdConfig == MaxHD.\n");
  for (int row = 0; row < kDataFileCount; ++row) {
    std::string path = datafiles::HdPath(kDataFiles[row].fileName);
    if (!datafiles::CanOpen(path) && kDataFiles[row].required) {
      KSReport::error("CDHDCache::Init(): cannot open file '%s'.\n", path.c_str());
      KSReport::fatal(
          "Failed to open '%s' from HD using a maximum install. Either this file is not readable, your system needs "
          "to be rebooted, or the file does not exist and you either need to reinstall or switch to a non-maximum "
          "install.\n",
          kDataFiles[row].fileName);
    }
    s.files[row].path = path;
  }
  for (int row = 0; row < kDataFileCount; ++row) {
    s.files[row].map.Open(s.files[row].path, kDataFiles[row].required != 0);
    s.files[row].onHD = true;
    s.files[row].inPlace = true;
  }
}

void OpenWithCache(CacheState& s) {
  // The cache comes first, since whether it could be made decides below which files are used in
  // place.
  MakeCache(s);
  KSReport::trace("CDHDCache::Init(): memory-mapping CD files...\n");
  for (int row = 0; row < kDataFileCount; ++row) {
    FileSlot& f = s.files[row];
    std::string hd = datafiles::HdPath(kDataFiles[row].fileName);
    KSReport::trace("CDHDCache::Init(): trying to open '%s', with mode 'rb'\n", hd.c_str());
    // The program folder wins over the CD path, so a file present in both places is read from the
    // hard disk.
    if (datafiles::CanOpen(hd)) {
      f.path = hd;
      f.onHD = true;
      continue;
    }
    std::string cd = datafiles::CdPath(kDataFiles[row].fileName);
    if (!cd.empty()) {
      KSReport::trace("CDHDCache::Init(): trying to open '%s', with mode 'rb'\n", cd.c_str());
      if (datafiles::CanOpen(cd)) {
        f.path = cd;
        f.onHD = false;
        continue;
      }
    }
    if (kDataFiles[row].required) {
      for (int earlier = 0; earlier < row; ++earlier) s.files[earlier].map.Close();
      KSReport::fatal(
          "CDHDCache::Init(): cannot open file '%s' from either HD or CD. Please insert the Kestra Online CD and try "
          "again. If the problems persist, try a re-installation of the game. For further information write to %s.\n",
          kDataFiles[row].fileName, s.supportAddress.c_str());
    }
  }
  for (int row = 0; row < kDataFileCount; ++row) {
    FileSlot& f = s.files[row];
    // An optional file found in neither place stays closed, and lookups in it answer null.
    if (f.path.empty()) continue;
    f.map.Open(f.path, kDataFiles[row].required != 0);
    // A file from the CD path goes through the cache if there is one; a file on the hard disk does
    // not need it.
    f.inPlace = f.onHD || !s.blocks.Attached();
  }
}

}  // namespace

std::string& CDHDCache::SupportAddress() { return S().supportAddress; }
PatchTable& CDHDCache::Patches() { return S().patches; }
datafiles::ReadMapping& CDHDCache::PatchFile() { return S().patchFile; }

// Drops what an earlier run left and names the cache file; the data files are opened later, by
// Init.
void CDHDCache::startup() {
  CacheState& s = S();
  ClearNodes(s, 0);
  for (FileSlot& f : s.files) {
    f.map.Close();
    f.path.clear();
    f.onHD = f.inPlace = false;
  }
  if (Config().useVerData) s.patches.Clear();
  int instance = KSReport::getInstanceNumber();
  if (instance >= 2) KSReport::fatal("CDHDCache::startup: currently no support for running >2 god clients.\n");
  // Each of the two allowed instances gets its own file, as both writing into one would ruin each
  // other's block lists.
  s.cacheFileName = datafiles::HdPath(instance == 0 ? "cache0.ks" : "cache1.ks");
  KSReport::trace("CDHDCache::startup(): begin.\n");
}

void CDHDCache::Init() {
  CacheState& s = S();
  // Further calls do nothing until shutdown clears the flag.
  if (s.initialised) return;
  s.initialised = true;
  KSReport::trace("CDHDCache::Init(): begin.\n");
  // The settings are copied here, so a later change to the application's values has no effect
  // before the next Init.
  s.maxHD = CApp::Instance().hdUsage;
  s.cacheSize = CApp::Instance().cacheSize;
  s.useVerData = Config().useVerData;
  // Gives the cache a name even if startup has not run.
  if (s.cacheFileName.empty()) s.cacheFileName = datafiles::HdPath("cache0.ks");
  if (s.maxHD)
    OpenMaxHD(s);
  else
    OpenWithCache(s);
}

void CDHDCache::shutdown() {
  CacheState& s = S();
  KSReport::trace("CDHDCache::shutdown: shutting down...\n");
  ClearNodes(s, 0);
  // The store points into the cache mapping, so it must let go before the mapping closes. The
  // mapping in turn closes before the file is removed, as Windows does not delete a file that is
  // still mapped.
  s.blocks.Detach();
  s.cacheMapping.Close();
  for (FileSlot& f : s.files) {
    f.map.Close();
    f.path.clear();
    f.onHD = f.inPlace = false;
  }
  s.patches.Clear();
  s.patchFile.Close();
  KSReport::trace("CDHDCache::shutdown: removing cache file '%s'\n", s.cacheFileName.c_str());
  // A file that this run did not make is left alone.
  if (s.cacheFileMade) std::remove(s.cacheFileName.c_str());
  s.cacheFileMade = false;
  s.initialised = false;
  KSReport::trace("CDHDCache::shutdown: shut down\n");
}

// Both out pointers may be null. Whenever the answer is null the length is 0, but extra is written
// only once a patch or an index record has been found, so a caller should not read it after a
// failure.
const uint8_t* CDHDCache::GetCacheItem(int indexRow, int dataRow, int32_t item, int32_t* length, int32_t* extra) {
  int32_t scratchLength = 0, scratchExtra = 0;
  if (!length) length = &scratchLength;
  if (!extra) extra = &scratchExtra;
  if (shutdownSequenceStarted) {
    RefuseAfterShutdown("CDHDCache::GetCacheItem", length);
    return nullptr;
  }
  *length = 0;
  if (!IsDataFileRow(indexRow) || !IsDataFileRow(dataRow) || kDataFiles[indexRow].entrySize != kIndexRecordSize) {
    KSReport::warning("CDHDCache::GetCacheItem: rows %d and %d are not an index file and its data file.\n", indexRow,
                      dataRow);
    return nullptr;
  }
  CacheState& s = S();
  if (s.useVerData) {
    // Patches come before the files and before the range check, so they can replace an item or add
    // one the index does not hold. Their bytes come from the patch file and take no cache space.
    if (const PatchEntry* p = s.patches.Find(dataRow, item)) {
      *length = p->length;
      *extra = p->extra;
      // A patch of length 0 removes the item: the answer is null, without falling back to the data
      // file.
      if (p->length == 0 || !s.patchFile.Base()) {
        *length = 0;
        return nullptr;
      }
      return s.patchFile.Base() + p->offset;
    }
  }
  if (item < 0) return nullptr;

  IndexRecord record;
  if (s.InPlace(indexRow) && s.InPlace(dataRow)) {
    // Both files in place: the record and the item straight from their mappings.
    const FileSlot& index = s.files[indexRow];
    const FileSlot& data = s.files[dataRow];
    if (!index.map.Base()) {
      KSReport::warning("CDHDCache::GetCacheItem(1): code would have crashed. returning 0 instead.\n");
      return nullptr;
    }
    const int64_t at = static_cast<int64_t>(item) * kIndexRecordSize;
    // A number past the end of the index is an absent item, answered quietly without a warning.
    if (at + kIndexRecordSize > index.map.Size()) return nullptr;
    record = DecodeIndexRecord(index.map.Base() + at);
    *length = record.length;
    *extra = record.extra;
    // Only an item that lies wholly inside the data file is answered; the length already stored is
    // put back to 0 otherwise.
    ItemPlace place = CheckItemPlace(record, data.map.Size());
    if (place == ItemPlace::Present) return data.map.Base() + record.offset;
    if (place == ItemPlace::BadRecord && data.map.Base()) ReportBadRecord(indexRow, dataRow, item, record);
    *length = 0;
    return nullptr;
  } else {
    // GetEntry consults the patches of the index file too, so a patched record is honoured on this
    // path.
    const uint8_t* p = GetEntry(indexRow, item);
    if (!p) {
      if (!FileBase(indexRow))
        KSReport::warning("CDHDCache::GetCacheItem(2): code would have crashed. returning 0 instead.\n");
      return nullptr;
    }
    record = DecodeIndexRecord(p);  // copied out before any eviction below
  }
  *length = record.length;
  *extra = record.extra;
  const uint8_t* bytes = ItemFromRecord(indexRow, dataRow, item, record, length);
  if (!bytes) *length = 0;
  return bytes;
}

// Answers a pointer to one fixed-size entry, trying the patch, the mapping, a cached group and
// last a fresh read by CacheIn. Null means a bad row, an entry outside the file or data that
// cannot be reached.
const uint8_t* CDHDCache::GetEntry(int row, int32_t entry) {
  if (shutdownSequenceStarted) {
    RefuseAfterShutdown("CDHDCache::GetEntry", nullptr);
    return nullptr;
  }
  if (!IsDataFileRow(row) || kDataFiles[row].entrySize <= 0) return nullptr;
  CacheState& s = S();
  const int32_t size = kDataFiles[row].entrySize;
  if (s.useVerData) {
    if (const PatchEntry* p = s.patches.Find(row, entry)) {
      if (p->length == 0 || !s.patchFile.Base()) return nullptr;
      // Callers read a full entry through the pointer, so a shorter patch would let them run on
      // into whatever follows it in the patch file.
      if (p->length < size) {
        KSReport::warning("CDHDCache::GetEntry: patch of entry %d of '%s' holds %d of its %d bytes.\n", entry,
                          kDataFiles[row].fileName, p->length, size);
        return nullptr;
      }
      return s.patchFile.Base() + p->offset;
    }
  }
  if (!FileBase(row) || !EntryInside(row, entry)) return nullptr;
  if (s.InPlace(row)) return FileBase(row) + static_cast<int64_t>(entry) * size;

  const int32_t perBlock = kDataFiles[row].entriesPerBlock;
  // Entries are cached in groups. With 8 entries per block, entry 21 belongs to the group starting
  // at 16 and lies 5 entries into the block.
  const int32_t first = entry - entry % perBlock;
  int32_t n = s.FindNode(row, first);
  if (n != -1) {
    int32_t block = s.nodes[n].block;
    s.blocks.Touch(block);
    return s.blocks.Data(block) + static_cast<int64_t>(entry - first) * size;
  }
  return CacheIn(row, entry);
}

// Reads the whole group around the entry into a new block and files it under the group's first
// entry. It doesn't look for a copy already cached; GetEntry does so before calling, and any other
// caller must too, or the group would be held twice.
const uint8_t* CDHDCache::CacheIn(int row, int32_t entry) {
  CacheState& s = S();
  if (!s.blocks.Attached()) {
    KSReport::warning("CDHDCache::CacheIn: code would have crashed. returning 0 instead.\n");
    return nullptr;
  }
  if (!IsDataFileRow(row) || kDataFiles[row].entrySize <= 0 || !FileBase(row) || !EntryInside(row, entry))
    return nullptr;
  const int32_t size = kDataFiles[row].entrySize;
  const int32_t perBlock = kDataFiles[row].entriesPerBlock;
  const int32_t first = entry - entry % perBlock;
  const int32_t blockSize = perBlock * size;
  // May evict other blocks, so pointers into the cache obtained earlier are no longer dependable
  // after this.
  int32_t block = GetCacheSpace(row, first, blockSize);
  uint8_t* dest = s.blocks.Data(block);
  // The part of a group past the end of the file is not read.
  int64_t from = static_cast<int64_t>(first) * size;
  // For a file of 100 bytes with 4 entries of 10 bytes per block, entry 9 is in the group starting
  // at 8: it begins at byte 80, so 20 bytes are copied and the other 20 zeroed.
  int64_t have = FileSize(row) - from;
  std::size_t copy = static_cast<std::size_t>(have < blockSize ? have : blockSize);
  std::memcpy(dest, FileBase(row) + from, copy);
  // The block still holds the bytes of its former use, which would otherwise show up as entries.
  if (copy < static_cast<std::size_t>(blockSize)) std::memset(dest + copy, 0, static_cast<std::size_t>(blockSize) - copy);
  s.FileNode(row, first, block);
  return dest + static_cast<int64_t>(entry - first) * size;
}

// Answers a block already in the used list whose bytes are still the old ones; the caller fills it
// and files its node. Callers check first that the cache is attached, because the 0 answered
// without one is also a valid block number.
int32_t CDHDCache::GetCacheSpace(int row, int32_t firstId, int32_t size) {
  CacheState& s = S();
  if (!s.blocks.Attached()) {
    KSReport::warning("CDHDCache::GetCacheSpace: code would have crashed. returning 0 instead.\n");
    return 0;
  }
  int32_t block = s.blocks.Take(row, firstId, size, s);
  // Any negative answer, too large or nothing left to evict, ends the program, so no caller has to
  // handle it.
  if (block < 0) {
    platform::ShowMessageBox(
        "Cache is entirely filled with versioned data.  Please increase your cache size, or buy an updated cd.",
        "Caching Error", platform::MB_OK | platform::MB_ICONERROR);
    platform::ExitProgram(1);
  }
  return block;
}

// Forgets the cached group that holds this number, so that the next request reads the file again.
// Files used in place have nothing to forget.
void CDHDCache::Uncache(int row, int32_t number) {
  CacheState& s = S();
  if (!IsDataFileRow(row) || s.InPlace(row) || !s.blocks.Attached() || number < 0) return;
  int32_t perBlock = kDataFiles[row].entriesPerBlock;
  int32_t first = number - number % perBlock;
  int32_t n = s.FindNode(row, first);
  if (n == -1) return;
  int32_t block = s.nodes[n].block;
  // Free expects a block that is in no list, so the block leaves the used list first; the node
  // goes as well, or a later lookup would find memory that has been given away.
  s.blocks.UnlinkUsed(block);
  s.DropNode(n);
  s.blocks.Free(block);
}

// Writes a new version of an item into the installed data and index files. Both mappings are
// closed and opened again on the way, so pointers into either file obtained earlier become
// invalid. If either file is not on the hard disk, nothing is written and just the cached copy of
// the data is dropped.
void CDHDCache::AddVersionedItem(int indexRow, int dataRow, int32_t item, int32_t extra, const uint8_t* data,
                                 int32_t length) {
  CacheState& s = S();
  if (!IsDataFileRow(indexRow) || !IsDataFileRow(dataRow) || item < 0 || (length > 0 && !data)) {
    KSReport::warning("CDHDCache::AddVersionedItem: item %d of rows %d and %d refused.\n", item, indexRow, dataRow);
    return;
  }
  Uncache(dataRow, item);
  if (!s.files[indexRow].onHD || !s.files[dataRow].onHD) return;
  Uncache(indexRow, item);

  const std::string indexPath = datafiles::HdPath(kDataFiles[indexRow].fileName);
  const std::string dataPath = datafiles::HdPath(kDataFiles[dataRow].fileName);
  // Taken now, because the mappings that know the sizes are closed next, before the files are
  // opened for writing.
  const int64_t indexSize = FileSize(indexRow);
  const int64_t dataSize = FileSize(dataRow);
  s.files[indexRow].map.Close();
  s.files[dataRow].map.Close();
  auto openForUpdate = [](const std::string& path, std::fstream& f) {
    f.open(path, std::ios::in | std::ios::out | std::ios::binary);
    if (!f)
      KSReport::fatal(
          "CDHDCache::AddVersionedItem: failed to open file '%s' with mode 'r+b'. check file attributes. file should be "
          "writable. old error message said 'You are using a maximum install, but do not have your CdRomDataPath set "
          "to the installed directory in your ks.cfg file. With a maximum install, this should not point to your "
          "cdrom drive, but instead to the location where the files are installed.'\n",
          path.c_str());
  };
  {
    // The block scope closes both streams, and with that flushes them, before the files are mapped
    // again below.
    std::fstream index, dataFile;
    openForUpdate(indexPath, index);
    openForUpdate(dataPath, dataFile);
    const int64_t at = static_cast<int64_t>(item) * kIndexRecordSize;
    uint8_t raw[kIndexRecordSize] = {};
    if (!RangeInside(at, kIndexRecordSize, indexSize) || !index.seekg(at) ||
        !index.read(reinterpret_cast<char*>(raw), kIndexRecordSize)) {
      KSReport::warning("CDHDCache::AddVersionedItem: item %d lies outside '%s'.\n", item, indexPath.c_str());
    } else {
      IndexRecord old = DecodeIndexRecord(raw);
      // A negative old length counts as 0, so any new bytes go to the end of the file.
      int32_t oldLength = old.length < 0 ? 0 : old.length;
      bool oldInside = old.offset >= 0 && RangeInside(old.offset, oldLength, dataSize);
      IndexRecord next{old.offset, length, extra};
      // With 100 old bytes at offset 500, a new version of 120 is appended and the record moved
      // there, one of 80 overwrites the start at 500, and a length of 0 stores offset -1. An old
      // record that points outside the file also leads to appending.
      if (length > oldLength || (length > 0 && !oldInside)) {
        dataFile.seekp(0, std::ios::end);
        next.offset = static_cast<int32_t>(dataFile.tellp());
        dataFile.write(reinterpret_cast<const char*>(data), length);
      } else if (length <= 0) {
        next = {-1, 0, extra};
      } else {
        dataFile.seekp(old.offset);
        dataFile.write(reinterpret_cast<const char*>(data), length);
      }
      // All three words are stored again, because extra can change even when the bytes stay in
      // place.
      StoreLE32(raw, static_cast<uint32_t>(next.offset));
      StoreLE32(raw + 4, static_cast<uint32_t>(next.length));
      StoreLE32(raw + 8, static_cast<uint32_t>(next.extra));
      index.seekp(at);
      index.write(reinterpret_cast<const char*>(raw), kIndexRecordSize);
      // A failed seek or write leaves its stream in a failed state, so one test at the end covers
      // the steps before it.
      if (!index || !dataFile)
        KSReport::error("CDHDCache::AddVersionedItem: writing item %d of '%s' failed.\n", item, indexPath.c_str());
    }
  }
  // Mapping anew also picks up the new size when the data file has grown, without which the
  // appended item would fail the range check.
  s.files[indexRow].map.Open(s.files[indexRow].path, kDataFiles[indexRow].required != 0);
  s.files[dataRow].map.Open(s.files[dataRow].path, kDataFiles[dataRow].required != 0);
}

CDHDCache::Place CDHDCache::RowPlace(int row) {
  // An optional file that could not be opened has no mapping and counts as missing, whatever its
  // flags say.
  if (!IsDataFileRow(row) || !FileBase(row)) return Place::Missing;
  return S().files[row].onHD ? Place::HardDisk : Place::CD;
}

bool CDHDCache::HasCacheFile() { return S().blocks.Attached(); }
const std::string& CDHDCache::CacheFileName() { return S().cacheFileName; }

int32_t CDHDCache::UsedBlocksForTests() { return S().blocks.Attached() ? S().blocks.UsedCount() : 0; }

bool CDHDCache::CheckConsistencyForTests(std::string* why) {
  CacheState& s = S();
  if (!s.blocks.Attached()) return true;
  // The block lists are proved first, since the walk below follows their links without checks of
  // its own.
  if (!s.blocks.Check(why)) return false;
  auto fail = [&](const std::string& text) {
    if (why) *why = text;
    return false;
  };
  int32_t filed = 0;
  for (int32_t b = s.blocks.Word(CacheBlockStore::kMru); b != CacheBlockStore::kNone; b = s.blocks.Get(b, CacheBlockStore::kNext)) {
    int32_t row = s.blocks.Get(b, CacheBlockStore::kRow), first = s.blocks.Get(b, CacheBlockStore::kFirstId);
    if (!IsDataFileRow(row)) return fail("used block " + std::to_string(b) + " has no file row");
    int32_t n = s.FindNode(row, first);
    // The node must name this very block; two blocks filed for the same group would fail here.
    if (n == -1 || s.nodes[n].block != b) return fail("used block " + std::to_string(b) + " has no lookup node");
    ++filed;
  }
  int32_t inChains = 0;
  for (int32_t head : s.chains)
    for (int32_t n = head; n != -1; n = s.nodes[n].next) ++inChains;
  int32_t freeNodes = 0;
  for (int32_t n = s.freeNode; n != -1; n = s.nodes[n].next) ++freeNodes;
  // Every used block has its own node by now, so equal counts mean that no chain holds a node for
  // a block already gone.
  if (inChains != filed) return fail("lookup chains hold " + std::to_string(inChains) + " nodes for " + std::to_string(filed) + " blocks");
  // Nodes in chains and free nodes together must make up the whole table; fewer means that a node
  // dropped out of both.
  if (inChains + freeNodes != static_cast<int32_t>(s.nodes.size())) return fail("lookup nodes lost");
  return true;
}

void CDHDCache::ResetForTests() {
  CacheState& s = S();
  // Runs before the name is cleared, because shutdown needs it to delete the cache file.
  shutdown();
  s.maxHD = true;
  s.cacheSize = 0;
  s.useVerData = true;
  s.cacheFileName.clear();
}
