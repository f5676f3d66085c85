#pragma once
// The server's audio-visual packets: graphical, hued and particle effects (0x70, 0xC0, 0xC7), the
// flight of a dragged item (0x23), sounds (0x54), music (0x6D), weather (0x65) and effect
// sequences (0x7B). Each handler reads its packet and makes one call. A source or target serial is
// used only when it names a mobile; otherwise its location is. A packet shorter than its length is
// logged and ignored.
#include <cstdint>

#include "net/packet_codec.h"
#include "scene/effect_factories.h"

// The fields of 0x70 (and the leading fields of 0xC0 and 0xC7).
struct EffectPacket {
  EffectRequest request;
  uint32_t sourceSerial = 0;
  uint32_t targetSerial = 0;
};
// Reads 0x70, or with `hued` the hue and blend level of 0xC0 and 0xC7 too; false when the packet is
// shorter than its length.
bool ReadEffectPacket(PacketBytes packet, bool hued, EffectPacket& out);

struct DragAnimationPacket {
  uint32_t graphic = 0;  // graphic plus its offset
  uint32_t sourceSerial = 0;
  TilePoint source;
  uint32_t targetSerial = 0;
  TilePoint target;
};
bool ReadDragAnimationPacket(PacketBytes packet, DragAnimationPacket& out);

void HandleGraphicalEffect(PacketBytes packet);
void HandleHuedEffect(PacketBytes packet);
void HandleParticleEffect(PacketBytes packet);
void HandleDragAnimation(PacketBytes packet);
void HandlePlaySound(PacketBytes packet);
void HandlePlayMusic(PacketBytes packet);
void HandleWeather(PacketBytes packet);
void HandleSequence(PacketBytes packet);

// The highest sound id a sound packet may play.
constexpr int kHighestPacketSound = 1146;
