/*
 * Decodes the server's effect, sound, music, weather and sequence packets and forwards each to the
 * scene code. Every handler first passes its packet through Whole, which is what allows the later
 * reads to go without checks of their own. Effects and dragged items are read into a struct, and
 * their serials are then looked up as mobiles. Sounds take one of three routes: ambient, recorded
 * into a running sequence, or played at a place.
 */
#include "handlers/effect_packets.h"

#include "core/ks_report.h"
#include "net/packet_lengths.h"
#include "net/packet_reader.h"
#include "scene/effect_outputs.h"
#include "scene/effect_sequence.h"
#include "scene/weather_manager.h"
#include "world/def_tables.h"
#include "world/mobile.h"
#include "world/object_manager.h"

namespace {

// The whole packet is there (the framing cuts packets by their length; a test or a fuzzer may not).
bool Whole(PacketBytes p, const char* handler) {
  // The emptiness test must come first, since the expected length is looked up by the first byte.
  // Extra bytes at the end are accepted.
  if (!p.empty() && p.size() >= PacketTableLength(p[0])) return true;
  KSReport::warning("%s: a packet of %zu bytes is shorter than its length; ignored.\n", handler, p.size());
  return false;
}

// Takes five bytes in wire order. The height is a signed byte, so 0xFB reads as -5.
TilePoint Place(PacketReader& r) {
  TilePoint t;
  t.x = r.U16();
  t.y = r.U16();
  t.z = r.I8();
  return t;
}

void MakeRequested(PacketBytes packet, bool hued, const char* handler) {
  EffectPacket e;
  // ReadEffectPacket tests the length again because it can also be called on its own; only Whole
  // logs the refusal.
  if (!Whole(packet, handler) || !ReadEffectPacket(packet, hued, e)) return;
  CMobile* source = GetMobileBySerial(e.sourceSerial);
  CMobile* target = GetMobileBySerial(e.targetSerial);
  if (hued)
    NewHuedEffect(e.request, source, target);
  else
    NewGraphicEffect(e.request, source, target);
}

}  // namespace

// Each read moves the reader on, so the assignments must stay in wire order. Without `hued` the
// last two fields are set to 0 instead of being read, because 0x70 ends before them.
bool ReadEffectPacket(PacketBytes p, bool hued, EffectPacket& out) {
  if (p.empty() || p.size() < PacketTableLength(p[0])) return false;
  PacketReader in(p);
  EffectRequest& r = out.request;
  r.kind = in.U8();
  out.sourceSerial = in.U32();
  out.targetSerial = in.U32();
  r.graphic = in.U16();
  r.sourcePlace = Place(in);
  r.targetPlace = Place(in);
  r.speed = in.U8();
  r.duration = in.U8();
  r.reverse = in.U8();
  r.pingPong = in.U8();
  r.fixedDirection = in.U8();
  r.explode = in.U8();
  r.hue = hued ? in.U32() : 0;
  r.blendLevel = hued ? in.U32() : 0;
  return true;
}

bool ReadDragAnimationPacket(PacketBytes p, DragAnimationPacket& out) {
  if (p.empty() || p.size() < PacketTableLength(p[0])) return false;
  PacketReader in(p);
  // The graphic is widened to 32 bits before the offset is added, so 0xFFFF plus 1 gives 0x10000
  // instead of wrapping to 0. The separate statement also fixes which of the two is read first.
  const uint32_t graphic = in.U16();
  out.graphic = graphic + in.U8();
  in.Skip(4);  // two words the client does not use
  out.sourceSerial = in.U32();
  out.source = Place(in);
  out.targetSerial = in.U32();
  out.target = Place(in);
  return true;
}

void HandleGraphicalEffect(PacketBytes packet) { MakeRequested(packet, false, "HandleGraphicalEffect"); }

void HandleHuedEffect(PacketBytes packet) { MakeRequested(packet, true, "HandleHuedEffect"); }

void HandleParticleEffect(PacketBytes packet) {
  EffectPacket e;
  if (!Whole(packet, "HandleParticleEffect") || !ReadEffectPacket(packet, true, e)) return;
  // The particle numbers and layer that follow are read by nothing.
  if (e.request.graphic == 0 || e.request.graphic == 1) return;
  // Only graphics from 2 upwards get here. A serial that names no mobile arrives as null, and the
  // request still carries both locations.
  NewHuedEffect(e.request, GetMobileBySerial(e.sourceSerial), GetMobileBySerial(e.targetSerial));
}

void HandleDragAnimation(PacketBytes packet) {
  DragAnimationPacket d;
  if (!Whole(packet, "HandleDragAnimation") || !ReadDragAnimationPacket(packet, d)) return;
  CMobile* source = GetMobileBySerial(d.sourceSerial);
  CMobile* target = GetMobileBySerial(d.targetSerial);
  constexpr uint8_t kSpeed = 5;
  // Each end is decided separately. If only the target is a known mobile, the item flies from the
  // packet's source location to that mobile.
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
  PacketReader r(p);
  const uint8_t mode = r.U8();
  int id = r.U16();
  r.Skip(2);  // not used
  const uint16_t x = r.U16(), y = r.U16(), z = r.U16();
  // Mode 0 leaves before the alias, the id limit and the recording, so the ambient id goes out
  // exactly as received.
  if (mode == 0) {
    EffectOutput().ambientSound(id);
    return;
  }
  // The limit applies to the id after aliasing: a result of 1146 is played and 1147 is dropped.
  id = DefTableSet::Alias(DefKind::Sound, id);
  if (id > kHighestPacketSound) return;
  // While a sequence is being recorded, the sound is stored in it and not played now. Both routes
  // reinterpret the coordinates as signed, so 0xFFFB becomes -5.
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
  EffectOutput().playSong(PacketReader(p).U16());
}

void HandleWeather(PacketBytes p) {
  if (!Whole(p, "HandleWeather")) return;
  PacketReader r(p);
  // Declarators are evaluated from left to right, which keeps the bytes in order. Three U8() calls
  // written as arguments of one call would have no fixed order.
  const uint8_t type = r.U8(), count = r.U8(), temperature = r.U8();
  WeatherManager::HandleWeather(type, count, temperature);
}

void HandleSequence(PacketBytes p) {
  if (!Whole(p, "HandleSequence")) return;
  HandleSequenceValue(PacketReader(p).U8());
}
