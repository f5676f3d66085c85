#pragma once
// The shard's light and effect show: lamps of every light colour and a mobile walking with a torch
// near the player from the moment the player enters the world (both in the shard's view, so they are
// there whenever the player comes back), and on request the server's light, effect, sound, music,
// weather, sequence and animation packets. A request is a word: said by the player (0xAD), typed on the shard's standard
// input, or passed to Request. With --show the shard plays every request in turn.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/testshard/lib/shard_connection.h"
#include "tools/testshard/lib/view_range.h"

namespace testshard {

// Where the show happens: the player and the places around it.
struct ShowWorld {
  uint32_t player = 0x00000F00u;
  int x = 1000, y = 1000, z = 0;
  uint32_t bearer = 0x00000200u;  // the mobile with the torch
  uint32_t torch = 0x40000200u;
  uint32_t victim = 0x00000201u;  // the mobile that dies on request
  int bearerX = 1003, bearerY = 1002;
};

// Every request, in the order --show plays them.
const std::vector<std::string>& ShowRequests();
// The packets of a request (empty for a word that is none).
std::vector<Packet> ShowPackets(const std::string& word, const ShowWorld& world);
// The text of a speech packet (0xAD, plain or keyword form), lower-cased.
std::string SpokenWord(const Packet& speech);

// The packets the show sends, each as the client reads it.
Packet MakeGlobalLight(uint8_t level);
Packet MakePersonalLight(uint32_t serial, uint8_t level);
Packet MakeLamp(uint32_t serial, uint16_t graphic, int x, int y, int z, uint8_t lightId);
Packet MakeMobileWithTorch(uint32_t serial, int x, int y, int z, uint8_t direction, uint32_t torch, uint16_t torchGraphic);
Packet MakeMobileMoving(uint32_t serial, int x, int y, int z, uint8_t direction);
struct EffectFields {
  uint8_t kind = 0;
  uint32_t source = 0, target = 0;
  uint16_t graphic = 0;
  int sx = 0, sy = 0, sz = 0, tx = 0, ty = 0, tz = 0;
  uint8_t speed = 0, duration = 0, reverse = 0, pingPong = 0, fixedDirection = 0, explode = 0;
  uint32_t hue = 0, blend = 0;
};
// 0x70, or 0xC0 / 0xC7 (with the hue and blend level; 0xC7 with its particle fields).
Packet MakeEffect(uint8_t id, const EffectFields& e);
Packet MakeDragAnimation(uint16_t graphic, uint32_t source, int sx, int sy, int sz, uint32_t target, int tx, int ty,
                         int tz);
Packet MakeSound(uint8_t mode, uint16_t id, int x, int y, int z);
Packet MakeMusic(uint16_t song);
Packet MakeWeather(uint8_t type, uint8_t count, uint8_t temperature);
Packet MakeSequence(uint8_t value);
Packet MakeMobileAnimation(uint32_t serial, uint16_t action, uint16_t frames, uint16_t repeats, uint8_t reverse,
                           uint8_t bounce, uint8_t delay);
Packet MakeDeathAnimation(uint32_t serial, uint32_t corpse);

class EffectShow {
 public:
  // The view the lamps and the torch bearer are placed in (not owned); without one the show keeps a
  // view of its own.
  void SetView(ViewRange* view) { view_ = view ? view : &ownView_; }
  // Plays every request in turn once the player is in the world.
  void PlayAll(bool on) { playAll_ = on; }
  // The client on this connection has entered the world: the lamps and the torch bearer come.
  void EnteredWorld(Connection& c);
  // The connection is gone (the show forgets it).
  void Forget(const Connection* c);
  // Queues a request's packets on the game connection; false for an unknown word or no client.
  bool Request(const std::string& word);
  // A speech packet of the client: its word, when it names a request, is played.
  void HandleSpeech(const Packet& speech);
  // Every pass of the shard's loop: the torch bearer walks and, with PlayAll, the next request
  // plays every few seconds.
  void Step(uint32_t nowMs);

  const ShowWorld& World() const { return world_; }

 private:
  Connection* client_ = nullptr;
  ShowWorld world_;
  ViewRange ownView_;
  ViewRange* view_ = &ownView_;
  uint8_t bearerFacing_ = 2;
  bool playAll_ = false;
  bool bearerOut_ = false;
  std::size_t next_ = 0;
  uint32_t lastRequest_ = 0, lastStep_ = 0;
  int walkStep_ = 0;
};

}  // namespace testshard
