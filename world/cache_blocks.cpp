/*
 * Hands out variable-sized pieces of one memory area and keeps its whole state, links included, as
 * words inside that area. Take looks through the free list, splits a larger piece or evicts from
 * the old end of the used list until a piece fits; Free returns a piece and merges it with its
 * neighbours. The push and unlink helpers change one list at a time, so a header must leave one
 * list before it joins another. Format has to run before the lists are used, and Check walks them
 * all to prove that they still agree.
 */
#include "world/cache_blocks.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "core/le_bytes.h"

int32_t CacheBlockStore::Load(int32_t at) const { return LoadLE32s(base_ + at); }
void CacheBlockStore::Store(int32_t at, int32_t v) { StoreLE32(base_ + at, static_cast<uint32_t>(v)); }

// The words and headers take 24 + 24 * headerCount bytes, and dataOffset, counted from base, must
// not lie below that: 4000 headers need 96,024 bytes. At least one header is needed for block 0.
void CacheBlockStore::Format(uint8_t* base, int32_t headerCount, int32_t dataOffset, int32_t dataSize) {
  base_ = base;
  headerCount_ = headerCount;
  dataOffset_ = dataOffset;
  dataSize_ = dataSize;
  for (int w = kMru; w <= kLastSpare; ++w) SetWord(static_cast<HeaderWord>(w), kNone);
  Set(0, kSize, dataSize);
  Set(0, kRow, kNone);
  Set(0, kOffset, dataOffset);
  Set(0, kNext, kNone);
  Set(0, kPrev, kNone);
  Set(0, kFirstId, kNone);
  SetWord(kFirstFree, 0);
  SetWord(kLastFree, 0);
  // Spare headers in ascending order from the head of the stack.
  for (int32_t b = headerCount - 1; b >= 1; --b) {
    Set(b, kRow, kNone);
    Set(b, kOffset, 0);
    Set(b, kFirstId, kNone);
    // Pushing downward leaves header 1 on top: with 4 headers the pushes are 3, 2, 1 and the first
    // pop answers 1.
    PushSpare(b);
  }
}

void CacheBlockStore::Detach() {
  base_ = nullptr;
  headerCount_ = dataOffset_ = dataSize_ = 0;
}

// The block must already be out of its former list, because both of its links are overwritten
// here.
void CacheBlockStore::PushUsed(int32_t block) {
  int32_t mru = Word(kMru);
  Set(block, kNext, mru);
  Set(block, kPrev, kNone);
  if (mru != kNone)
    Set(mru, kPrev, block);
  else
    SetWord(kLru, block);
  SetWord(kMru, block);
}

// The block must be in the used list. One with both links at kNone counts as the sole member, so a
// stray call would empty both end words.
void CacheBlockStore::UnlinkUsed(int32_t block) {
  int32_t next = Get(block, kNext), prev = Get(block, kPrev);
  if (prev != kNone)
    Set(prev, kNext, next);
  else
    SetWord(kMru, next);
  if (next != kNone)
    Set(next, kPrev, prev);
  else
    SetWord(kLru, prev);
  Set(block, kNext, kNone);
  Set(block, kPrev, kNone);
}

// The stack is followed through kNext alone, so the old head's previous link is not updated. Size
// 0 marks a header without memory.
void CacheBlockStore::PushSpare(int32_t block) {
  int32_t head = Word(kFirstSpare);
  Set(block, kSize, 0);
  Set(block, kNext, head);
  Set(block, kPrev, kNone);
  if (head == kNone) SetWord(kLastSpare, block);
  SetWord(kFirstSpare, block);
}

int32_t CacheBlockStore::PopSpare() {
  int32_t block = Word(kFirstSpare);
  if (block == kNone) return kNone;
  int32_t next = Get(block, kNext);
  SetWord(kFirstSpare, next);
  if (next == kNone) SetWord(kLastSpare, kNone);
  Set(block, kNext, kNone);
  return block;
}

void CacheBlockStore::UnlinkFree(int32_t block) {
  int32_t next = Get(block, kNext), prev = Get(block, kPrev);
  if (prev != kNone)
    Set(prev, kNext, next);
  else
    SetWord(kFirstFree, next);
  if (next != kNone)
    Set(next, kPrev, prev);
  else
    SetWord(kLastFree, prev);
  Set(block, kNext, kNone);
  Set(block, kPrev, kNone);
}

// The list ascends by offset, so the answer is the lowest piece that is large enough, not the
// tightest one.
int32_t CacheBlockStore::FirstFit(int32_t size) const {
  for (int32_t b = Word(kFirstFree); b != kNone; b = Get(b, kNext))
    if (Get(b, kSize) >= size) return b;
  return kNone;
}

// Size and offset must still be those of the block's memory. Freeing 150 to 180 between free
// pieces 100 to 150 and 180 to 200 grows the first to 100 to 180, then to 100 to 200, and both
// other headers become spare.
int32_t CacheBlockStore::Free(int32_t block) {
  const int32_t offset = Get(block, kOffset);
  int32_t succ = Word(kFirstFree);
  while (succ != kNone && Get(succ, kOffset) <= offset) succ = Get(succ, kNext);
  // With no free block above, the predecessor is the end of the list, which is kNone when the list
  // is empty.
  int32_t pred = succ != kNone ? Get(succ, kPrev) : Word(kLastFree);
  Set(block, kRow, kNone);
  Set(block, kFirstId, kNone);

  if (pred != kNone && Get(pred, kOffset) + Get(pred, kSize) == offset) {
    Set(pred, kSize, Get(pred, kSize) + Get(block, kSize));
    PushSpare(block);
    // The predecessor's size already includes the freed block here, so this finds a gap that has
    // just closed completely.
    if (succ != kNone && Get(pred, kOffset) + Get(pred, kSize) == Get(succ, kOffset)) {
      Set(pred, kSize, Get(pred, kSize) + Get(succ, kSize));
      UnlinkFree(succ);
      PushSpare(succ);
    }
    return pred;
  }
  if (succ != kNone && offset + Get(block, kSize) == Get(succ, kOffset)) {
    // The successor grows downward and keeps its place in the list, since no free block lies
    // between the two.
    Set(succ, kOffset, offset);
    Set(succ, kSize, Get(succ, kSize) + Get(block, kSize));
    PushSpare(block);
    return succ;
  }
  Set(block, kPrev, pred);
  Set(block, kNext, succ);
  if (pred != kNone)
    Set(pred, kNext, block);
  else
    SetWord(kFirstFree, block);
  if (succ != kNone)
    Set(succ, kPrev, block);
  else
    SetWord(kLastFree, block);
  return block;
}

int32_t CacheBlockStore::EvictLru(EvictionListener& listener) {
  int32_t lru = Word(kLru);
  // The listener goes first because Free wipes the row and first id by which it finds its record
  // of the block.
  listener.OnEvict(lru);
  UnlinkUsed(lru);
  return Free(lru);
}

int32_t CacheBlockStore::Take(int32_t row, int32_t firstId, int32_t size, EvictionListener& listener) {
  if (size <= 0 || size > dataSize_) return kTooLarge;
  int32_t candidate = FirstFit(size);
  int32_t block = kNone;
  for (;;) {
    if (candidate != kNone) {
      int32_t have = Get(candidate, kSize);
      // An exact fit reuses the free block's own header, so it works even when no spare header is
      // left.
      if (have == size) {
        UnlinkFree(candidate);
        block = candidate;
        break;
      }
      if (Word(kFirstSpare) != kNone) {
        // Carve the piece from the end of the candidate, which keeps its place in the free list.
        block = PopSpare();
        Set(block, kSize, size);
        // A request for 200 from a piece of 500 at offset 1000 gets offset 1300, and the candidate
        // stays at 1000 with 300 bytes.
        Set(block, kOffset, Get(candidate, kOffset) + have - size);
        Set(candidate, kSize, have - size);
        break;
      }
    }
    // No room, or no spare header for a split: evict the least recently used block and look again.
    if (Word(kLru) == kNone) return kNothingLeft;
    int32_t released = EvictLru(listener);
    // The released block may have grown by merging, so it is tried first. Each pass removes one
    // used block, which bounds the loop.
    candidate = Get(released, kSize) >= size ? released : FirstFit(size);
  }
  PushUsed(block);
  Set(block, kRow, row);
  Set(block, kFirstId, firstId);
  return block;
}

int32_t CacheBlockStore::UsedCount() const {
  int32_t n = 0;
  // The bound on n ends the walk even if damaged links form a ring.
  for (int32_t b = Word(kMru); b != kNone && n <= headerCount_; b = Get(b, kNext)) ++n;
  return n;
}

bool CacheBlockStore::Check(std::string* why) const {
  auto fail = [&](const char* fmt, long a = 0, long b = 0) {
    if (why) {
      char text[200];
      std::snprintf(text, sizeof text, fmt, a, b);
      *why = text;
    }
    return false;
  };
  if (!base_) return fail("not attached");
  std::vector<char> seen(static_cast<std::size_t>(headerCount_), 0);
  auto valid = [&](int32_t b) { return b >= 0 && b < headerCount_; };
  std::vector<std::pair<int32_t, int32_t>> pieces;  // offset, size of used and free blocks

  int32_t prev = kNone, count = 0;
  for (int32_t b = Word(kMru); b != kNone; b = Get(b, kNext)) {
    if (!valid(b)) return fail("used list names header %ld", b);
    // Marking headers across all three walks catches a header in two lists and also stops a walk
    // that runs in a circle.
    if (seen[b]++) return fail("header %ld is twice in the lists", b);
    if (Get(b, kPrev) != prev) return fail("used block %ld has a wrong previous link", b);
    if (Get(b, kSize) <= 0) return fail("used block %ld has size %ld", b, Get(b, kSize));
    pieces.push_back({Get(b, kOffset), Get(b, kSize)});
    prev = b;
    ++count;
  }
  if (Word(kLru) != prev) return fail("least recently used word %ld, list ends at %ld", Word(kLru), prev);

  prev = kNone;
  for (int32_t b = Word(kFirstFree); b != kNone; b = Get(b, kNext)) {
    if (!valid(b)) return fail("free list names header %ld", b);
    if (seen[b]++) return fail("header %ld is twice in the lists", b);
    if (Get(b, kPrev) != prev) return fail("free block %ld has a wrong previous link", b);
    if (Get(b, kSize) <= 0) return fail("free block %ld has size %ld", b, Get(b, kSize));
    // Equality fails too: Free would have merged two pieces that touch.
    if (prev != kNone && Get(prev, kOffset) + Get(prev, kSize) >= Get(b, kOffset))
      return fail("free blocks %ld and %ld touch or are out of order", prev, b);
    pieces.push_back({Get(b, kOffset), Get(b, kSize)});
    prev = b;
  }
  if (Word(kLastFree) != prev) return fail("last free word %ld, list ends at %ld", Word(kLastFree), prev);

  for (int32_t b = Word(kFirstSpare); b != kNone; b = Get(b, kNext)) {
    if (!valid(b)) return fail("spare list names header %ld", b);
    if (seen[b]++) return fail("header %ld is twice in the lists", b);
  }
  for (int32_t b = 0; b < headerCount_; ++b)
    if (!seen[b]) return fail("header %ld is in no list", b);

  // Sorted by offset, each piece must start exactly where the one before ended, which exposes both
  // gaps and overlaps.
  std::sort(pieces.begin(), pieces.end());
  int64_t at = dataOffset_;
  for (auto& [offset, size] : pieces) {
    if (offset != at) return fail("data area not tiled at offset %ld (block at %ld)", static_cast<long>(at), offset);
    at += size;
  }
  if (at != static_cast<int64_t>(dataOffset_) + dataSize_) return fail("blocks end at %ld", static_cast<long>(at));
  (void)count;
  return true;
}
