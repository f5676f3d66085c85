#pragma once
// The block lists of the data cache file. The file starts with a 24-byte header (most and least
// recently used block, first and last free block, first and last spare header), then the block
// headers of 24 bytes {size, file row, offset, next, previous, first id}, then the data area. All
// words are little-endian i32; -1 names no block.
//
// Every header is in exactly one list: the used list (most to least recently used), the free list
// (ascending offset; free blocks never touch each other) or the spare list (headers without
// memory, a stack). Used and free blocks tile the data area.
#include <cstdint>
#include <string>

class CacheBlockStore {
 public:
  enum Field { kSize = 0, kRow = 1, kOffset = 2, kNext = 3, kPrev = 4, kFirstId = 5 };
  enum HeaderWord { kMru = 0, kLru = 1, kFirstFree = 2, kLastFree = 3, kFirstSpare = 4, kLastSpare = 5 };
  static constexpr int32_t kNone = -1;
  static constexpr int32_t kHeaderSize = 24;
  static constexpr int32_t kBlockHeaderSize = 24;
  // Take's answers besides a block number.
  static constexpr int32_t kTooLarge = -2;   // the request is larger than the data area (or not positive)
  static constexpr int32_t kNothingLeft = -3;  // nothing left to evict and still no room

  // Called for a used block just before it is evicted (its lookup node must go).
  class EvictionListener {
   public:
    virtual void OnEvict(int32_t block) = 0;

   protected:
    ~EvictionListener() = default;
  };

  // Lays out a fresh cache over `base`: block 0 is the whole data area and the only free block,
  // headers 1 to headerCount - 1 are spare, the used list is empty.
  void Format(uint8_t* base, int32_t headerCount, int32_t dataOffset, int32_t dataSize);
  void Detach();
  bool Attached() const { return base_ != nullptr; }

  // A used block of exactly `size` bytes for (row, firstId), pushed at the most recently used end;
  // least recently used blocks are evicted until a free block of the size (and, for a split, a
  // spare header) exists.
  int32_t Take(int32_t row, int32_t firstId, int32_t size, EvictionListener& listener);
  // Returns a block that is in no list to the free list, merging with touching neighbours; answers
  // the free block that now holds its bytes.
  int32_t Free(int32_t block);
  // Moves a used block to the most recently used end.
  void Touch(int32_t block) {
    if (Word(kMru) == block) return;
    UnlinkUsed(block);
    PushUsed(block);
  }
  void UnlinkUsed(int32_t block);

  int32_t Get(int32_t block, Field f) const { return Load(kHeaderSize + block * kBlockHeaderSize + f * 4); }
  int32_t Word(HeaderWord w) const { return Load(w * 4); }
  uint8_t* Data(int32_t block) const { return base_ + Get(block, kOffset); }
  int32_t HeaderCount() const { return headerCount_; }
  int32_t DataOffset() const { return dataOffset_; }
  int32_t DataSize() const { return dataSize_; }

  // Every invariant of the lists; false with the first broken one described.
  bool Check(std::string* why) const;
  int32_t UsedCount() const;

 private:
  int32_t Load(int32_t at) const;
  void Store(int32_t at, int32_t v);
  void Set(int32_t block, Field f, int32_t v) { Store(kHeaderSize + block * kBlockHeaderSize + f * 4, v); }
  void SetWord(HeaderWord w, int32_t v) { Store(w * 4, v); }
  void PushUsed(int32_t block);
  void PushSpare(int32_t block);
  int32_t PopSpare();
  void UnlinkFree(int32_t block);
  int32_t FirstFit(int32_t size) const;
  int32_t EvictLru(EvictionListener& listener);

  uint8_t* base_ = nullptr;
  int32_t headerCount_ = 0;
  int32_t dataOffset_ = 0;
  int32_t dataSize_ = 0;
};
