#pragma once
// Free-list pools for the four most numerous kinds of world object: statics (CObj), plain server
// items (CDynamicObj) and the flat and sloped land tiles. A pool grows a block at a time and never
// shrinks while objects are in use.
//
// A slot handed back by Release has had its object's destructor run (so it has left every list,
// window and the live-object registry, exactly as a deleted object does); the next request
// constructs a fresh object in the slot. A released object is therefore never reachable and never
// passes a validity check.
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

class CObj;
class CDynamicObj;
class CFlatLandTile;
class CSlopedLandTile;

class ObjectPool {
 public:
  ObjectPool(std::size_t objectSize, std::size_t alignment, std::size_t perBlock);
  ~ObjectPool();
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // Raw storage for one object (grows the pool by a block when empty).
  void* Take();
  // Gives storage back; the object in it must already be destroyed.
  void Give(void* slot);
  // True when p is the start of a slot of this pool.
  bool Owns(const void* p) const;

  std::size_t BlockCount() const { return blocks_.size(); }
  std::size_t FreeCount() const { return free_.size(); }
  std::size_t InUse() const { return blocks_.size() * perBlock_ - free_.size(); }
  std::size_t PerBlock() const { return perBlock_; }
  // Frees every block when no object is in use (exit, tests); false otherwise.
  bool FreeBlocksIfUnused();

 private:
  std::size_t size_;
  std::size_t align_;
  std::size_t perBlock_;
  std::vector<std::byte*> blocks_;
  std::vector<void*> free_;
};

ObjectPool& StaticsPool();
ObjectPool& ItemPool();
ObjectPool& FlatLandPool();
ObjectPool& SlopedLandPool();

// A static for a graphic (after the season's substitution), ready to be placed.
CObj* NewStaticObj(uint16_t graphic);
// A plain item linked at the head of the serial list.
CDynamicObj* NewDynamicObj(uint32_t serial, uint16_t graphic, int8_t graphicOffset);

struct LandCell {
  int16_t x = 0;
  int16_t y = 0;
  int8_t z = 0;
};
CFlatLandTile* NewFlatLandTile(uint16_t landId, LandCell cell);
CSlopedLandTile* NewSlopedLandTile(uint16_t landId, LandCell cell, const int8_t corners[4]);
