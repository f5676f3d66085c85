/*
 * Turns one-word requests into light, effect, sound, weather and animation packets, and keeps a
 * torch bearer walking a square near the player. A word comes from speech, from a direct call or
 * from the timer in Step; Request has ShowPackets build its packets, queues the passing ones on
 * the client and places the lamps and the bearer in the view. EnteredWorld must come first,
 * because Request and Step do nothing without a client, and Forget takes that client away again.
 * The bearer's position in world_ is shared: Step moves it, the view's callback reads it and some
 * requests place their sounds by it.
 */
#include "tools/testshard/lib/effect_show.h"

#include <cctype>

#include "tools/sampledata/lib/effect_samples.h"
#include "tools/testshard/lib/item_world.h"
#include "tools/testshard/lib/packet_writer.h"

namespace testshard {
namespace {

namespace art = sampledata::effect_art;
namespace lamp = sampledata::light_tile;

using Writer = PacketWriter;

// The sample's lamps, one of each light colour.
constexpr uint16_t kLamps[] = {sampledata::tile::kLantern, lamp::kOrangeLamp, lamp::kSoftOrangeLamp,
                               lamp::kDimWhiteLamp,        lamp::kRedLamp,    lamp::kVioletLamp,
                               lamp::kBlueLamp,            lamp::kYellowLamp, lamp::kSoftYellowLamp,
                               lamp::kGreenLamp};
// Lamp i gets this serial plus i, so the ten lamps end at 0x40000109, below the torch's
// 0x40000200.
constexpr uint32_t kFirstLamp = 0x40000100u;
// The torch bearer walks a square of 3 steps a side: east, south, west, north.
constexpr uint8_t kWalk[12] = {2, 2, 2, 4, 4, 4, 6, 6, 6, 0, 0, 0};
// The step for each direction, 0 being north and the rest following clockwise: 2 is (+1, 0), 4 is
// (0, +1). The twelve entries of kWalk add up to zero on both axes, so a full round ends where it
// began.
constexpr int kDX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kDY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
// With 22 words in ShowRequests a full round takes about 77 seconds.
constexpr uint32_t kRequestEveryMs = 3500;
constexpr uint32_t kStepEveryMs = 450;

// Leaves the end of the flight open: the caller must set either target, to follow a mobile, or tx,
// ty and tz, for a fixed place. With the player at (1000, 1000) it starts at (997, 1001).
EffectFields Flight(const ShowWorld& w, uint16_t graphic) {
  EffectFields e;
  e.kind = 0;
  e.graphic = graphic;
  e.sx = w.x - 3, e.sy = w.y + 1, e.sz = 8;
  e.speed = 2;
  e.explode = 1;
  return e;
}

EffectFields Burst(const ShowWorld& w, uint8_t kind, uint16_t graphic, uint8_t duration) {
  EffectFields e;
  e.kind = kind;
  // Kind 2 plays at the place given by sx and sy and so names no source; the other kinds used here
  // belong to the bearer.
  e.source = kind == 2 ? 0 : w.bearer;
  e.graphic = graphic;
  e.sx = w.x + 1, e.sy = w.y - 2, e.sz = 0;
  e.speed = 8;
  e.duration = duration;
  return e;
}

}  // namespace

Packet MakeGlobalLight(uint8_t level) { return Writer(0x4F).U8(level).Done(); }
Packet MakePersonalLight(uint32_t serial, uint8_t level) { return Writer(0x4E).U32(serial).U8(level).Done(); }

// x must stay below 0x8000, because its top bit is taken as the flag: 992 (0x03E0) goes out as
// 0x83E0.
Packet MakeLamp(uint32_t serial, uint16_t graphic, int x, int y, int z, uint8_t lightId) {
  // The x word's top bit says a direction byte follows: a light keeps its light id there.
  return Writer(0x1A, true).U32(serial).U16(graphic).U16(0x8000u | static_cast<uint32_t>(x)).U16(static_cast<uint32_t>(y)).U8(lightId).U8(static_cast<uint32_t>(z)).Done();
}

Packet MakeMobileWithTorch(uint32_t serial, int x, int y, int z, uint8_t direction, uint32_t torch,
                           uint16_t torchGraphic) {
  Writer w(0x78, true);
  w.U32(serial).U16(400).U16(static_cast<uint32_t>(x)).U16(static_cast<uint32_t>(y)).U8(static_cast<uint32_t>(z));
  w.U8(direction).U16(0).U8(0).U8(1);
  // A torch serial of 0 leaves this entry out. It could not be written as it is, since a serial of
  // 0 ends the list of worn items.
  if (torch) w.U32(torch).U16(torchGraphic).U8(2);
  // Dressed in a shirt and trousers of the sample's worn art (serials of their own per figure).
  const uint32_t clothes = 0x40F00000u + (serial & 0xFFFFu) * 2;
  // The graphic's top bit says that a hue follows, so the shirt carries one and the trousers do
  // not. Doubling the low part of the serial gives each figure two numbers: 0x200 wears 0x40F00400
  // and 0x40F00401, and 0x201 starts at 0x40F00402.
  w.U32(clothes).U16(0x8000u | items::kShirt).U8(5).U16(0x0090);
  w.U32(clothes + 1).U16(items::kTrousers).U8(4);
  return w.U32(0).Done();
}

// Body, hue, flags and the last byte repeat those of MakeMobileWithTorch, so the figure keeps its
// looks while it walks. Worn items are not sent again.
Packet MakeMobileMoving(uint32_t serial, int x, int y, int z, uint8_t direction) {
  return Writer(0x77).U32(serial).U16(400).U16(static_cast<uint32_t>(x)).U16(static_cast<uint32_t>(y)).U8(static_cast<uint32_t>(z)).U8(direction).U16(0).U8(0).U8(1).Done();
}

Packet MakeEffect(uint8_t id, const EffectFields& e) {
  Writer w(id);
  w.U8(e.kind).U32(e.source).U32(e.target).U16(e.graphic);
  w.U16(static_cast<uint32_t>(e.sx)).U16(static_cast<uint32_t>(e.sy)).U8(static_cast<uint32_t>(e.sz));
  w.U16(static_cast<uint32_t>(e.tx)).U16(static_cast<uint32_t>(e.ty)).U8(static_cast<uint32_t>(e.tz));
  w.U8(e.speed).U8(e.duration).U8(e.reverse).U8(e.pingPong).U8(e.fixedDirection).U8(e.explode);
  // The id decides the length: 0x70 ends here with 28 bytes, 0xC0 has 36 with hue and blend, and
  // 0xC7 has 49 with the particle fields. A hue set for a 0x70 effect is therefore not sent.
  if (id != 0x70) w.U32(e.hue).U32(e.blend);
  if (id == 0xC7) w.U16(0x0BB8).U16(0x0BB9).U16(0).U32(0).U8(0).U8(0xFF).U8(0);  // the particle fields
  return w.Done();
}

Packet MakeDragAnimation(uint16_t graphic, uint32_t source, int sx, int sy, int sz, uint32_t target, int tx, int ty,
                         int tz) {
  Writer w(0x23);
  w.U16(graphic).U8(0).U16(1).U16(0).U32(source);
  w.U16(static_cast<uint32_t>(sx)).U16(static_cast<uint32_t>(sy)).U8(static_cast<uint32_t>(sz));
  w.U32(target).U16(static_cast<uint32_t>(tx)).U16(static_cast<uint32_t>(ty)).U8(static_cast<uint32_t>(tz));
  return w.Done();
}

Packet MakeSound(uint8_t mode, uint16_t id, int x, int y, int z) {
  return Writer(0x54).U8(mode).U16(id).U16(0).U16(static_cast<uint32_t>(x)).U16(static_cast<uint32_t>(y)).U16(static_cast<uint32_t>(z)).Done();
}
Packet MakeMusic(uint16_t song) { return Writer(0x6D).U16(song).Done(); }
Packet MakeWeather(uint8_t type, uint8_t count, uint8_t temperature) {
  return Writer(0x65).U8(type).U8(count).U8(temperature).Done();
}
Packet MakeSequence(uint8_t value) { return Writer(0x7B).U8(value).Done(); }
Packet MakeMobileAnimation(uint32_t serial, uint16_t action, uint16_t frames, uint16_t repeats, uint8_t reverse,
                           uint8_t bounce, uint8_t delay) {
  return Writer(0x6E).U32(serial).U16(action).U16(frames).U16(repeats).U8(reverse).U8(bounce).U8(delay).Done();
}
Packet MakeDeathAnimation(uint32_t serial, uint32_t corpse) { return Writer(0xAF).U32(serial).U32(corpse).U32(0).Done(); }

// "stop" stands in the list twice, to end the weather after "brew" and again after "snow".
// ShowPackets also answers words that are not played in this round, such as "glow" and "storm".
const std::vector<std::string>& ShowRequests() {
  static const std::vector<std::string> words = {
      "night", "missile",  "hued",     "blended", "burst", "onbearer", "lightning", "rain",
      "brew",  "stop",     "snow",     "stop",    "drag",  "particle", "sequence",  "bow",
      "swing", "sound",    "music",    "die",     "dusk",  "day"};
  return words;
}

// Depends on its arguments alone and needs no connection. An unknown word falls through to the
// empty list, which Request reads as a refusal.
std::vector<Packet> ShowPackets(const std::string& word, const ShowWorld& w) {
  if (word == "night") return {MakeGlobalLight(20)};
  if (word == "dusk") return {MakeGlobalLight(10)};
  if (word == "day") return {MakeGlobalLight(0)};
  if (word == "glow") return {MakePersonalLight(w.player, 8)};
  if (word == "lamps") {
    std::vector<Packet> out;
    // Two slanted rows of five: along a row x grows by 4 and y falls by 2, and the second row lies
    // 9 further south. With the player at (1000, 1000) lamp 0 stands at (992, 995) and lamp 9 at
    // (1008, 996). The 10 must match the size of kLamps.
    for (int i = 0; i < 10; ++i)
      out.push_back(MakeLamp(kFirstLamp + static_cast<uint32_t>(i), kLamps[i], w.x - 8 + (i % 5) * 4,
                             w.y - 5 + (i / 5) * 9 - (i % 5) * 2, 0, lamp::kLampLight));
    return out;
  }
  // Request uses this packet only to see that the word is known; what a viewer gets is built by
  // the callback it hands to the view.
  if (word == "bearer") return {MakeMobileWithTorch(w.bearer, w.bearerX, w.bearerY, 0, 2, w.torch, lamp::kTorch)};
  if (word == "missile") {
    EffectFields e = Flight(w, art::kMissile);
    e.target = w.bearer;  // it turns as the bearer walks
    return {MakeEffect(0x70, e)};
  }
  if (word == "hued" || word == "blended") {
    EffectFields e = Flight(w, art::kMissile);
    // No target serial is set, so the flight ends at this fixed place. The two words differ only
    // in the blend level, and 0xC0 is needed to carry it.
    e.tx = w.x + 4, e.ty = w.y + 3, e.tz = 0;
    e.hue = 38;
    e.blend = word == "blended" ? 4 : 0;
    return {MakeEffect(0xC0, e)};
  }
  if (word == "burst") return {MakeEffect(0x70, Burst(w, 2, art::kLoopingBurst, 60))};
  if (word == "onbearer") {
    EffectFields e = Burst(w, 3, art::kQualityFramed, 80);
    e.pingPong = 1;
    return {MakeEffect(0x70, e)};
  }
  if (word == "lightning") return {MakeEffect(0x70, Burst(w, 1, 0, 0))};
  if (word == "particle") {
    EffectFields e = Burst(w, 2, art::kQualityFramed, 40);
    e.hue = 90;
    e.blend = 2;
    return {MakeEffect(0xC7, e)};
  }
  if (word == "drag") return {MakeDragAnimation(art::kMissile, w.player, w.x, w.y, w.z, w.bearer, 0, 0, 0)};
  if (word == "sound") return {MakeSound(1, 40, w.bearerX, w.bearerY, 0)};
  if (word == "ambient") return {MakeSound(0, 16, w.x, w.y, w.z)};
  if (word == "music") return {MakeMusic(5)};
  if (word == "rain") return {MakeWeather(0, 70, 10)};
  if (word == "storm") return {MakeWeather(1, 40, 10)};
  if (word == "snow") return {MakeWeather(2, 50, 0)};
  if (word == "brew") return {MakeWeather(3, 0, 10)};
  if (word == "stop") return {MakeWeather(0xFF, 0, 10)};
  if (word == "sequence") {
    EffectFields toBearer = Flight(w, art::kMissile);
    toBearer.target = w.bearer;
    // Flight asks for an explosion; here the burst on the bearer is a packet of its own further
    // down.
    toBearer.explode = 0;
    // Request queues the packets in this order, so the two sequence packets enclose all the
    // others.
    return {MakeSequence(0),
            MakeEffect(0x70, Burst(w, 2, art::kLoopingBurst, 20)),
            MakeEffect(0x70, toBearer),
            MakeMobileAnimation(w.bearer, 32, 5, 1, 0, 0, 1),
            MakeSound(1, 41, w.bearerX, w.bearerY, 0),
            MakeEffect(0x70, Burst(w, 3, art::kQualityFramed, 16)),
            MakeSequence(2)};
  }
  if (word == "bow") return {MakeMobileAnimation(w.bearer, 32, 5, 1, 0, 1, 1)};
  if (word == "swing") return {MakeMobileAnimation(w.bearer, 9, 7, 2, 0, 0, 0)};
  // The victim must be in the client's world before it can die, so its mobile packet goes first.
  // The torch serial of 0 leaves it without a torch.
  if (word == "die")
    return {MakeMobileWithTorch(w.victim, w.x + 2, w.y + 2, 0, 4, 0, 0), MakeDeathAnimation(w.victim, 0)};
  return {};
}

std::string SpokenWord(const Packet& p) {
  std::string out;
  if (p.size() < 13 || p[0] != 0xAD) return out;
  // The smaller of the stated and the real size, so a length word that claims too much does not
  // lead the loops past the end.
  const std::size_t length = std::min<std::size_t>(p.size(), static_cast<std::size_t>(p[1] << 8 | p[2]));
  if (p[3] & 0xC0) {
    // The keyword form: a packed list of 12-bit numbers, then the text in UTF-8.
    const std::size_t count = static_cast<std::size_t>(p[12] << 4 | p[13] >> 4);
    // The count and each keyword take 12 bits, rounded up to whole bytes: one keyword fills 3
    // bytes and the text starts at 15, two fill 5 and it starts at 17.
    for (std::size_t i = 12 + (count * 12 + 16) / 8; i < length && p[i]; ++i)
      out.push_back(static_cast<char>(std::tolower(p[i])));
    return out;
  }
  for (std::size_t i = 12; i + 1 < length; i += 2) {
    const unsigned unit = static_cast<unsigned>(p[i] << 8 | p[i + 1]);
    if (unit == 0) break;
    // Units outside ASCII are dropped, not replaced; the request words need none of them.
    if (unit < 0x80) out.push_back(static_cast<char>(std::tolower(static_cast<int>(unit))));
  }
  return out;
}

void EffectShow::EnteredWorld(Connection& c) {
  // Must be set before the two requests below, which would otherwise be refused. The walk and the
  // round of requests both start over for a client that enters.
  client_ = &c;
  view_->Join(c, world_.x, world_.y);
  bearerOut_ = false;
  next_ = 0;
  walkStep_ = 0;
  // The lamps and the torch bearer are there from the start.
  Request("lamps");
  Request("bearer");
}

void EffectShow::Forget(const Connection* c) {
  // Only the present client is dropped, so a late notice about an older connection leaves a newer
  // one in place.
  if (client_ == c) client_ = nullptr;
}

bool EffectShow::Request(const std::string& word) {
  if (!client_ || !client_->Open()) return false;
  std::vector<Packet> packets = ShowPackets(word, world_);
  if (packets.empty()) return false;
  if (word == "bearer") {
    bearerOut_ = true;
    // Back to the default start, (1003, 1002), together with step 0; otherwise each new entry
    // would shift the square by as far as the last walk had got.
    world_.bearerX = ShowWorld{}.bearerX;
    world_.bearerY = ShowWorld{}.bearerY;
    bearerFacing_ = 2;
    walkStep_ = 0;
    // The bearer stays in the world: whoever comes to see it is told where it walks now.
    view_->Place(world_.bearer, world_.bearerX, world_.bearerY, "Tomas", [this] {
      return std::vector<Packet>{
          MakeMobileWithTorch(world_.bearer, world_.bearerX, world_.bearerY, 0, bearerFacing_, world_.torch, lamp::kTorch)};
    });
    return true;
  }
  for (Packet& p : packets) {
    // Lamps stay where they are put; effects, sounds and the dying mobile are told once.
    if (p[0] == 0x1A)
      view_->Place(p, "a lamp");
    else
      client_->Queue(std::move(p));
  }
  return true;
}

// The whole line must equal a word. Ordinary talk makes Request return false, which is ignored
// here.
void EffectShow::HandleSpeech(const Packet& speech) { Request(SpokenWord(speech)); }

void EffectShow::Step(uint32_t now) {
  if (!client_ || !client_->Open()) return;
  // The unsigned difference stays right when the clock wraps: 100 after 0xFFFFFFF0 counts as 116
  // ms.
  if (playAll_ && now - lastRequest_ >= kRequestEveryMs) {
    lastRequest_ = now;
    const std::vector<std::string>& words = ShowRequests();
    Request(words[next_ % words.size()]);
    ++next_;
  }
  if (bearerOut_ && now - lastStep_ >= kStepEveryMs) {
    lastStep_ = now;
    const uint8_t d = kWalk[walkStep_ % 12];
    // The position changes before the view is told, so the move and its packet name the new tile:
    // the first step goes from (1003, 1002) to (1004, 1002).
    world_.bearerX += kDX[d];
    world_.bearerY += kDY[d];
    bearerFacing_ = d;
    ++walkStep_;
    view_->Move(world_.bearer, world_.bearerX, world_.bearerY,
                MakeMobileMoving(world_.bearer, world_.bearerX, world_.bearerY, 0, d));
  }
  // Done on each pass with an open client, so packets queued by a request between two passes go
  // out as well.
  client_->Flush();
}

}  // namespace testshard
