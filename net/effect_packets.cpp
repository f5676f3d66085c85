/*
 * Turns server packets into graphic effects, drag animations, sounds, music, weather and
 * sequences. Each handler checks the packet against its table length, then reads the fields
 * through one cursor that every read moves on. The order of the reads is therefore the packet
 * layout, and a field without a use must still be read. Effect and drag serials are looked up as
 * mobiles, and the places from the packet go along for ends that have none.
 */
#include "net/effect_packets.h"

#include "core/ks_report.h"
#include "net/packet_lengths.h"
#include "render/effect_outputs.h"
#include "render/effect_sequence.h"
#include "render/weather_manager.h"
#include "world/def_tables.h"
#include "world/mobile.h"
#include "world/object_manager.h"

namespace {

// The whole packet is there (the framing cuts packets by their length; a test or a fuzzer may not).
bool Whole(PacketBytes p, const char* handler) {
  // The empty test must come first, because the table length is looked up by the first byte.
  if (!p.empty() && p.size() >= PacketTableLength(p[0])) return true;
  KSReport::warning("%s: a packet of %zu bytes is shorter than its length; ignored.\n", handler, p.size());
  return false;
}

// The next field (0 past the packet's end).
template <class T, bool (*Get)(PacketBytes, uint32_t&, T&)>
T Field(PacketBytes p, uint32_t& at) {
  // The result of Get is dropped, so a missing field looks like a real 0; the length check made
  // beforehand is what tells them apart.
  T v = 0;
  Get(p, at, v);
  return v;
}
uint8_t U8(PacketBytes p, uint32_t& at) { return Field<uint8_t, &PacketGet8>(p, at); }
uint16_t U16(PacketBytes p, uint32_t& at) { return Field<uint16_t, &PacketGet16>(p, at); }
uint32_t U32(PacketBytes p, uint32_t& at) { return Field<uint32_t, &PacketGet32>(p, at); }
// Separate statements keep the reads in wire order, which function arguments would not guarantee.
// The height is a signed byte: 0xFB becomes -5.
TilePoint Place(PacketBytes p, uint32_t& at) {
  TilePoint t;
  t.x = U16(p, at);
  t.y = U16(p, at);
  t.z = static_cast<int8_t>(U8(p, at));
  return t;
}

// The mobile of a serial, or null when the serial names no mobile.
CMobile* MobileOf(uint32_t serial) {
  CDynamicObj* o = GetObjectBySerial(serial);
  // The type test guards the downcast: a serial that belongs to another kind of object gives null,
  // just like an unknown one.
  return o && o->IsMobile() ? static_cast<CMobile*>(o) : nullptr;
}

void MakeRequested(PacketBytes packet, bool hued, const char* handler) {
  EffectPacket e;
  if (!Whole(packet, handler) || !ReadEffectPacket(packet, hued, e)) return;
  CMobile* source = MobileOf(e.sourceSerial);
  CMobile* target = MobileOf(e.targetSerial);
  if (hued)
    NewHuedEffect(e.request, source, target);
  else
    NewGraphicEffect(e.request, source, target);
}

}  // namespace

// Makes its own length check, without a warning, and leaves the output untouched when it fails.
bool ReadEffectPacket(PacketBytes p, bool hued, EffectPacket& out) {
  if (p.empty() || p.size() < PacketTableLength(p[0])) return false;
  uint32_t at = 0;
  EffectRequest& r = out.request;
  r.kind = U8(p, at);
  out.sourceSerial = U32(p, at);
  out.targetSerial = U32(p, at);
  r.graphic = U16(p, at);
  r.sourcePlace = Place(p, at);
  r.targetPlace = Place(p, at);
  r.speed = U8(p, at);
  r.duration = U8(p, at);
  r.reverse = U8(p, at);
  r.pingPong = U8(p, at);
  r.fixedDirection = U8(p, at);
  r.explode = U8(p, at);
  // The plain packet ends before these two fields, so they are set to 0; the hued one carries 32
  // bits for each, hue first.
  r.hue = hued ? U32(p, at) : 0;
  r.blendLevel = hued ? U32(p, at) : 0;
  return true;
}

bool ReadDragAnimationPacket(PacketBytes p, DragAnimationPacket& out) {
  if (p.empty() || p.size() < PacketTableLength(p[0])) return false;
  uint32_t at = 0;
  const uint32_t graphic = U16(p, at);
  // The byte is added to the base graphic: 0x0EED and 2 give 0x0EEF. The base is read in its own
  // statement because the operands of + have no fixed order. The sum is 32 bits wide, so 0xFFFF
  // and 1 give 0x10000 without wrapping.
  out.graphic = graphic + U8(p, at);
  U16(p, at);  // two words the client does not use
  U16(p, at);
  out.sourceSerial = U32(p, at);
  out.source = Place(p, at);
  out.targetSerial = U32(p, at);
  out.target = Place(p, at);
  return true;
}

void HandleGraphicalEffect(PacketBytes packet) { MakeRequested(packet, false, "HandleGraphicalEffect"); }

void HandleHuedEffect(PacketBytes packet) { MakeRequested(packet, true, "HandleHuedEffect"); }

// Reads the leading fields in the hued layout. Unlike the two handlers above, it makes no effect
// for graphics 0 and 1.
void HandleParticleEffect(PacketBytes packet) {
  EffectPacket e;
  if (!Whole(packet, "HandleParticleEffect") || !ReadEffectPacket(packet, true, e)) return;
  // The particle numbers and layer that follow are read by nothing.
  if (e.request.graphic == 0 || e.request.graphic == 1) return;
  NewHuedEffect(e.request, MobileOf(e.sourceSerial), MobileOf(e.targetSerial));
}

void HandleDragAnimation(PacketBytes packet) {
  DragAnimationPacket d;
  if (!Whole(packet, "HandleDragAnimation") || !ReadDragAnimationPacket(packet, d)) return;
  CMobile* source = MobileOf(d.sourceSerial);
  CMobile* target = MobileOf(d.targetSerial);
  constexpr uint8_t kSpeed = 5;
  // An end whose serial names a mobile is given as that mobile, otherwise as its tile. With only
  // the target known, the drag runs from the packet's source tile to the target mobile.
  if (source && target)
    NewDragEffectObjToObj(d.graphic, source, target, kSpeed, true, false);
  else if (source)
    NewDragEffectObjToLoc(d.graphic, source, d.target, kSpeed, true, false);
  else if (target)
    NewDragEffectLocToObj(d.graphic, d.source, target, kSpeed, true, false);
  else
    NewDragEffectLocToLoc(d.graphic, d.source, d.target, kSpeed, true, false);
}

void HandlePlaySound(PacketBytes p) {
  if (!Whole(p, "HandlePlaySound")) return;
  uint32_t at = 0;
  const uint8_t mode = U8(p, at);
  int id = U16(p, at);
  U16(p, at);  // not used
  const uint16_t x = U16(p, at), y = U16(p, at), z = U16(p, at);
  // Mode 0 takes the id as sent, with no alias or upper bound, and ignores the place.
  if (mode == 0) {
    EffectOutput().ambientSound(id);
    return;
  }
  // The bound applies to the aliased id, so an alias can bring a high id into range or push a low
  // one out.
  id = DefTableSet::Alias(DefKind::Sound, id);
  if (id > kHighestPacketSound) return;
  // During recording the sound is stored as a command with its place, and is not played now.
  if (IsRecordingSequence()) {
    SequenceCommand c;
    c.type = SequenceCommandType::Sound;
    c.soundId = static_cast<uint16_t>(id);
    c.soundX = static_cast<int16_t>(x);
    c.soundY = static_cast<int16_t>(y);
    c.soundZ = static_cast<int16_t>(z);
    RecordSequenceCommand(c);
    return;
  }
  EffectOutput().playSoundAt(id, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(z));
}

void HandlePlayMusic(PacketBytes p) {
  if (!Whole(p, "HandlePlayMusic")) return;
  uint32_t at = 0;
  EffectOutput().playSong(U16(p, at));
}

void HandleWeather(PacketBytes p) {
  if (!Whole(p, "HandleWeather")) return;
  uint32_t at = 0;
  // Declarators in one declaration are evaluated left to right, so these reads keep the wire
  // order.
  const uint8_t type = U8(p, at), count = U8(p, at), temperature = U8(p, at);
  WeatherManager::HandleWeather(type, count, temperature);
}

void HandleSequence(PacketBytes p) {
  if (!Whole(p, "HandleSequence")) return;
  uint32_t at = 0;
  HandleSequenceValue(U8(p, at));
}
