/*
 * Hands out storage for world objects from block-wise free lists and constructs the objects in it.
 * Each New function takes a slot from its own pool, constructs a fresh object there and then fills
 * in its fields. A slot in use is recorded nowhere; the number in use is the slots of all blocks
 * less the free ones, so each slot must be given back exactly once.
 */
#include "world/object_pools.h"

#include <algorithm>
#include <functional>

#include "core/ks_report.h"
#include "world/game_data_links.h"
#include "world/land_tiles.h"
#include "world/obj.h"
#include "world/dynamic_obj.h"
#include "world/tile_data.h"

// Rounds the size up to a multiple of the alignment, which keeps every slot of a block aligned:
// size 50 with alignment 8 gives 57 / 8 * 8 = 56.
ObjectPool::ObjectPool(std::size_t objectSize, std::size_t alignment, std::size_t perBlock)
    : size_((objectSize + alignment - 1) / alignment * alignment), align_(alignment), perBlock_(perBlock) {}

ObjectPool::~ObjectPool() { FreeBlocksIfUnused(); }

void* ObjectPool::Take() {
  if (free_.empty()) {
    auto* block = static_cast<std::byte*>(::operator new(size_ * perBlock_, std::align_val_t(align_)));
    // The blocks stay sorted by address, because the binary search in Owns depends on it.
    blocks_.insert(std::upper_bound(blocks_.begin(), blocks_.end(), block, std::less<>()), block);
    // Slot 0 is handed out; slot 1 ends at the top of the free list.
    for (std::size_t i = perBlock_ - 1; i >= 1; --i) free_.push_back(block + i * size_);
    return block;
  }
  void* slot = free_.back();
  free_.pop_back();
  return slot;
}

void ObjectPool::Give(void* slot) {
  if (slot) free_.push_back(slot);
}

bool ObjectPool::Owns(const void* p) const {
  auto* b = static_cast<const std::byte*>(p);
  // Finds the first block that starts above p, so the one before it is the only block that can
  // hold p.
  auto it = std::upper_bound(blocks_.begin(), blocks_.end(), b, std::less<>());
  if (it == blocks_.begin()) return false;
  const std::byte* block = *(it - 1);
  std::size_t off = static_cast<std::size_t>(b - block);
  // A free slot answers true as well; only the address is tested.
  return off < size_ * perBlock_ && off % size_ == 0;
}

bool ObjectPool::FreeBlocksIfUnused() {
  if (InUse() != 0) return false;
  for (std::byte* b : blocks_) ::operator delete(b, std::align_val_t(align_));
  blocks_.clear();
  // The free slots point into the blocks just deleted, so both lists are emptied together.
  free_.clear();
  return true;
}

ObjectPool& StaticsPool() {
  static ObjectPool p(sizeof(CObj), alignof(CObj), 512);
  return p;
}
ObjectPool& ItemPool() {
  static ObjectPool p(sizeof(CDynamicObj), alignof(CDynamicObj), 64);
  return p;
}
ObjectPool& FlatLandPool() {
  static ObjectPool p(sizeof(CFlatLandTile), alignof(CFlatLandTile), 128);
  return p;
}
ObjectPool& SlopedLandPool() {
  static ObjectPool p(sizeof(CSlopedLandTile), alignof(CSlopedLandTile), 128);
  return p;
}

CObj* NewStaticObj(uint16_t g) {
  // The substitution comes first, so the tile data and the art definition are those of the
  // season's graphic.
  g = SeasonStaticArtId(g);
  auto* o = new (StaticsPool().Take()) CObj();
  o->graphic = g & 0x3FFF;
  const ItemTileData& tile = ItemTile(o->graphic);
  o->amount = static_cast<uint16_t>(tile.value & 0xFFFF);
  o->hue = tile.hue;
  ArtDefHit hit;
  // The lookup id is 0x4000 plus the graphic, so 0x0010 is looked up as 0x4010. A nonzero hue from
  // the tile data wins over the definition's hue.
  if (LookupArtDef(static_cast<uint16_t>(0x4000 + o->graphic), &hit)) {
    o->drawGraphic = hit.alias & 0x3FFF;
    o->drawHue = o->hue != 0 ? o->hue : static_cast<uint16_t>(hit.hue);
  } else {
    o->drawGraphic = o->graphic;
    o->drawHue = tile.hue;
  }
  return o;
}

CDynamicObj* NewDynamicObj(uint32_t serial, uint16_t g, int8_t offset) {
  auto* o = new (ItemPool().Take()) CDynamicObj();
  o->SetSerial(serial);
  o->graphic = g & 0x3FFF;
  o->graphicOffset = offset;
  o->drawGraphic = AliasDrawGraphic(o->graphic);
  return o;
}

CFlatLandTile* NewFlatLandTile(uint16_t landId, LandCell cell) {
  auto* t = new (FlatLandPool().Take()) CFlatLandTile();
  t->Init(landId, cell.x, cell.y, cell.z);
  return t;
}

CSlopedLandTile* NewSlopedLandTile(uint16_t landId, LandCell cell, const int8_t corners[4]) {
  auto* t = new (SlopedLandPool().Take()) CSlopedLandTile();
  t->Init(landId, cell.x, cell.y, cell.z, corners);
  return t;
}
