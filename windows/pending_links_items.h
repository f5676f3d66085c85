#pragma once
// Least stand-ins, for the item windows, of what other parts of the client are building at the same
// time (the world drawing and picking). Each names the real one it stands for; when that lands, its
// header takes the place of this one and this file goes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "net/packet_codec.h"

class CDrawItem;
class CDynamicObj;

// render/object_draw.h: the art shown in place of flesh while "CensorFlesh" is on.
constexpr int32_t kCensoredFleshArt = 0x6127;

// render/figure_rules.h: 1 when the worn item of that layer is covered by another: 3 and 4 under a
// layer-24 item, 13 and 19 under a layer-22 item, 11 when the layer-22 item is graphic 8270.
int IsLayerHidden(int layer, const CDynamicObj* const* equipment);

// render/picking.h: the front-most draw item with a visible pixel under game-view point (x, y), or
// null; with excludeLand set land tiles are left out. Until the picking is built this asks the
// world actions' pick entry, which leaves land out.
CDrawItem* PickDrawItem(int x, int y, int excludeLand);

// net/world_object_handlers.h: the serial of the last target.
uint32_t& LastTargetSerial();

// net/packet_reader.h: reads one server packet's fields in order through the field codec. Once a
// read would pass the packet's end it yields 0 (or empty text), and so does every read after it.
class PacketReader {
 public:
  explicit PacketReader(PacketBytes packet) : packet_(packet) {}

  uint8_t U8();
  uint16_t U16();
  uint32_t U32();
  // A fixed text field of `width` bytes: its text up to the first NUL (at most `width` bytes).
  std::string Text(std::size_t width);
  void Skip(std::size_t count);
  // The bytes from the read position to the packet's end.
  std::span<const uint8_t> Rest() const;

  bool ok() const { return ok_; }
  bool AtEnd() const { return Rest().empty(); }
  uint32_t offset() const { return offset_; }

 private:
  PacketBytes packet_;
  uint32_t offset_ = 0;
  bool ok_ = true;
};
