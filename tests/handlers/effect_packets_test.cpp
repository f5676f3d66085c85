// The effect, sound, music, weather and sequence packets: bytes in, and what they made or played
// (effects in the gump list, recorded sounds and songs, the weather and the recording state),
// truncated packets included.
#include "handlers/effect_packets.h"
#include "net/dispatch_table.h"
#include "scene/world_redraw.h"
#include "tests/scene/effects_fixture.h"

namespace {
using effecttest::EffectWorld;
namespace effect_art = sampledata::effect_art;
using Bytes = std::vector<uint8_t>;

// Writes the low 16 bits, high byte first. Anything above them is dropped, so Be32 shifts the
// upper half down before passing it.
void Be16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v >> 8));
  b.push_back(static_cast<uint8_t>(v));
}
void Be32(Bytes& b, uint32_t v) {
  Be16(b, v >> 16);
  Be16(b, v & 0xFFFF);
}

// The defaults describe a complete flight from (1000, 1000) to (1004, 1000), so a test sets only
// the fields it is about.
struct Effect {
  uint8_t id = 0x70, kind = 0;
  uint32_t source = 0, target = 0;
  uint16_t graphic = effect_art::kMissile;
  uint16_t sx = 1000, sy = 1000;
  int8_t sz = 0;
  uint16_t tx = 1004, ty = 1000;
  int8_t tz = 0;
  uint8_t speed = 5, duration = 10, reverse = 0, pingPong = 0, fixed = 0, explode = 0;
  uint32_t hue = 0, blend = 0;
  // Lengths differ by id: 0x70 ends after the 28 bytes of common fields, 0xC0 adds hue and blend
  // for 36, and 0xC7 is filled up to 49 with a byte that is not zero.
  Bytes Encode() const {
    Bytes b{id, kind};
    Be32(b, source);
    Be32(b, target);
    Be16(b, graphic);
    Be16(b, sx);
    Be16(b, sy);
    b.push_back(static_cast<uint8_t>(sz));
    Be16(b, tx);
    Be16(b, ty);
    b.push_back(static_cast<uint8_t>(tz));
    // The order in this list is the order on the wire, so it must not be rearranged.
    for (uint8_t v : {speed, duration, reverse, pingPong, fixed, explode}) b.push_back(v);
    if (id != 0x70) {
      Be32(b, hue);
      Be32(b, blend);
    }
    if (id == 0xC7) b.resize(49, 0x11);
    return b;
  }
};

class EffectPackets : public EffectWorld {
 protected:
  // The packet must hold at least its id byte, which selects the handler.
  void Dispatch(const Bytes& b) { PacketHandlerFor(b[0])(PacketBytes{b.data(), b.size()}); }
  // A 12-byte packet. Mode 0 sets the ambient loop and mode 1 plays a sound at the given place.
  Bytes Sound(uint8_t mode, uint16_t id, uint16_t x = 1000, uint16_t y = 1002, uint16_t z = 5) {
    Bytes b{0x54, mode};
    Be16(b, id);
    Be16(b, 0);
    Be16(b, x);
    Be16(b, y);
    Be16(b, z);
    return b;
  }
};

TEST_F(EffectPackets, EffectPacketsMakeTheirEffects) {
  CMobile* mobile = MakeMobile(worldtest::Mob(5), 1002, 1002);
  CDynamicObj* item = Move(worldtest::Item(6), sampledata::tile::kBook, 1003, 1001);
  // Here made is the number of effects expected, 0 or 1. The remaining fields are looked at only
  // when there is one.
  struct Case {
    const char* what;
    Effect packet;
    int made;
    bool attached, toMobile, random;
    uint32_t hue;
  };
  // Builds a packet from the defaults and one change, so each row below shows just what makes it
  // different.
  auto with = [](auto change) {
    Effect e;
    change(e);
    return e;
  };
  // Lightning and a burst on an object need a mobile: without one, or with an item as the source
  // of the burst, nothing is made. An item as the source of a flight does not move its start,
  // which stays at the packet's (1000, 1000) and not at the item's (1003, 1001). A hue beyond the
  // table is kept on the effect as it was sent.
  const Case cases[] = {
      {"a flight between places", Effect{}, 1, false, false, false, 0},
      {"an item as the source flies from its packet's place", with([&](Effect& e) { e.source = item->serial; }), 1,
       false, false, false, 0},
      {"a flight to a mobile", with([&](Effect& e) { e.target = mobile->serial; }), 1, false, true, false, 0},
      {"lightning on a mobile", with([&](Effect& e) { e.kind = 1, e.source = mobile->serial; }), 1, false, false, true, 0},
      {"lightning without one", with([&](Effect& e) { e.kind = 1; }), 0, false, false, false, 0},
      {"a burst at a place", with([&](Effect& e) { e.kind = 2; }), 1, false, false, false, 0},
      {"a burst on a mobile", with([&](Effect& e) { e.kind = 3, e.source = mobile->serial; }), 1, true, false, false, 0},
      {"a burst on an item", with([&](Effect& e) { e.kind = 3, e.source = item->serial; }), 0, false, false, false, 0},
      {"an unknown kind", with([&](Effect& e) { e.kind = 9; }), 0, false, false, false, 0},
      {"a hued flight", with([&](Effect& e) { e.id = 0xC0, e.hue = 0x26, e.blend = 3; }), 1, false, false, false, 0x26},
      {"a hue past the table", with([&](Effect& e) { e.id = 0xC0, e.hue = 0xFFFFFFF0u; }), 1, false, false, false,
       0xFFFFFFF0u},
      {"a particle effect", with([&](Effect& e) { e.id = 0xC7, e.hue = 7; }), 1, false, false, false, 7},
      {"a particle effect of graphic 1", with([&](Effect& e) { e.id = 0xC7, e.graphic = 1; }), 0, false, false, false, 0},
      {"a graphical effect ignores no hue", with([&](Effect& e) { e.kind = 2; }), 1, false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dispatch(c.packet.Encode());
    std::vector<CMissileGump*> made = LiveEffects();
    // Asserted so that a wrong count ends the test before made[0] is read from an empty list.
    ASSERT_EQ(static_cast<int>(made.size()), c.made);
    if (c.made) {
      CMissileGump* e = made[0];
      EXPECT_EQ(e->IsAttached(), c.attached);
      // An attached burst also has the mobile as its target object, so both flags lead to the same
      // expectation.
      EXPECT_EQ(e->targetObject == mobile, c.toMobile || c.attached);
      EXPECT_EQ(e->randomFrames, c.random);
      if (!c.random) {
        EXPECT_EQ(e->hue, c.hue);
      }
      if (!c.random && !c.attached && c.packet.kind == 0 && !c.toMobile) {
        // From the packet's source place: (1000, 1000) at height 0.
        EXPECT_EQ(e->drawPart->locX, 1000);
        EXPECT_EQ(e->drawPart->locY, 1000);
      }
    }
    // Clears the effects so that the next row counts only its own.
    CGumpManager::CloseMissileGumps();
  }
  // Encoded as 0x70 the packet has 28 bytes. Changing the id afterwards leaves out hue and blend,
  // so it is extended to the 36 bytes of 0xC0 with zeros for both.
  Bytes drawn = Effect{}.Encode();
  drawn[0] = 0xC0;
  drawn.resize(36, 0);
  SetDrawTarget(TheBackBuffer().TargetFor({0, 0, 640, 480}));
  Dispatch(drawn);
  InvalidateScreen();
  RedrawWorld();  // a hue past the table draws as no hue, with no fault
}

TEST_F(EffectPackets, DragFlightsPickTheirEndsByWhichAreMobiles) {
  CMobile* a = MakeMobile(worldtest::Mob(5), 1002, 1002);
  CMobile* b = MakeMobile(worldtest::Mob(6), 1005, 1002);
  // Lays out the 26 bytes: graphic and offset, two unused-by-the-test words of zero, then serial,
  // x, y and height of the source and the same for the target.
  auto drag = [](uint16_t graphic, uint8_t offset, uint32_t source, uint32_t target) {
    Bytes p{0x23};
    Be16(p, graphic);
    p.push_back(offset);
    Be16(p, 0);
    Be16(p, 0);
    Be32(p, source);
    Be16(p, 1000);
    Be16(p, 1000);
    p.push_back(0);
    Be32(p, target);
    Be16(p, 1001);
    Be16(p, 1004);
    p.push_back(2);
    return p;
  };
  struct Case {
    uint32_t source, target;
    bool toMobile, fromMobile;
  };
  // The four rows cover each combination of mobile and no mobile at the two ends. The last source
  // is a serial for which the test made no object, and it is treated like 0: the flight starts at
  // the packet's place.
  for (const Case& c : {Case{a->serial, b->serial, true, true}, Case{a->serial, 0, false, true},
                        Case{0, b->serial, true, false}, Case{0x40000999u, 0, false, false}}) {
    Dispatch(drag(0xFFF0, 0x20, c.source, c.target));
    CMissileGump* e = OnlyEffect();
    ASSERT_NE(e, nullptr);
    // The sum is 0x10010. Kept in 16 bits it would become 0x0010, a different graphic.
    EXPECT_EQ(e->firstGraphic, 0xFFF0u + 0x20u) << "graphic and offset add without wrapping";
    EXPECT_EQ(e->speedFactor, (5 + 3) * 2);
    EXPECT_EQ(e->angle, 0) << "fixed direction";
    EXPECT_FALSE(e->explode);
    EXPECT_EQ(e->targetObject, c.toMobile ? b : nullptr);
    // A flight from a mobile starts where that mobile stands, here x 1002, and not at the x of
    // 1000 in the packet.
    EXPECT_EQ(e->drawPart->locX, c.fromMobile ? a->locX : 1000);
    // The packet's own target place matters only when there is no mobile to fly to.
    if (!c.toMobile) {
      EXPECT_EQ(e->target.y, 1004);
    }
    CGumpManager::CloseMissileGumps();
  }
}

TEST_F(EffectPackets, SoundsMusicWeatherAndSequences) {
  struct Case {
    const char* what;
    Bytes packet;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"the ambient loop, whatever its id", Sound(0, 1200), {"ambient 1200"}},
      {"a sound at its place", Sound(1, 40), {"sound 40 at 1000,1002,5"}},
      {"the highest sound", Sound(1, 1146), {"sound 1146 at 1000,1002,5"}},
      {"past the highest: nothing", Sound(1, 1147), {}},
      {"music", Bytes{0x6D, 0x00, 0x08}, {"song 8"}},
      {"weather", Bytes{0x65, 0x00, 0x46, 0x0A}, {"message It begins to rain."}},
      {"a sequence stopped before it started", Bytes{0x7B, 0x02}, {"box not sequencing!"}},
  };
  for (const Case& c : cases) {
    // Emptied for each row, so that an empty expectation means this packet made no sound and no
    // message.
    said_.clear();
    Dispatch(c.packet);
    EXPECT_EQ(said_, c.want) << c.what;
  }
  // The weather row's 0x46 is 70, and the row after it leaves that value alone.
  EXPECT_EQ(WeatherManager::Get().wanted, 70);
}

TEST_F(EffectPackets, WhileRecordingEffectsAndSoundsWaitForTheStop) {
  Dispatch(Bytes{0x7B, 0x00});
  Effect burst;
  burst.kind = 2;
  // Speed and duration are set so that the burst is over after a single tick, which is what the
  // end of the test waits for.
  burst.speed = 10;
  burst.duration = 1;
  Dispatch(burst.Encode());
  Dispatch(Sound(1, 40));
  // A second start is refused with a message but does not break off the recording: the burst and
  // the sound are still held and come out at the stop.
  Dispatch(Bytes{0x7B, 0x00});
  EXPECT_TRUE(LiveEffects().empty());
  EXPECT_EQ(said_, std::vector<std::string>{"box already sequencing!"});
  Dispatch(Bytes{0x7B, 0x01});
  // The stop plays the recording in order. The burst is live at once, while the sound behind it
  // has to wait for the tick that ends the burst.
  EXPECT_EQ(LiveEffects().size(), 1u);
  Tick();
  EXPECT_TRUE(LiveEffects().empty());
  EXPECT_EQ(said_.back(), "sound 40 at 1000,1002,5") << "the sound plays when the burst before it ends";
}

TEST_F(EffectPackets, TruncatedPacketsAreLoggedAndIgnored) {
  const Bytes whole[] = {Effect{}.Encode(), Sound(1, 40), Bytes{0x6D, 0, 8}, Bytes{0x65, 0, 70, 0}, Bytes{0x7B, 0}};
  for (const Bytes& b : whole)
    for (std::size_t n = 1; n < b.size(); ++n) {
      Bytes cut(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n));
      Dispatch(cut);
    }
  Bytes hued = Effect{}.Encode();
  hued[0] = 0xC0;
  Dispatch(hued);  // 28 bytes of a 36-byte packet
  Bytes drag{0x23, 0, 0};
  Dispatch(drag);
  EXPECT_TRUE(LiveEffects().empty());
  EXPECT_TRUE(said_.empty());
  // Also gives the two checks above their meaning: had a cut 0x7B started a recording, effects and
  // sounds would be held back and both lists would be empty anyway.
  EXPECT_FALSE(IsRecordingSequence());
  EXPECT_TRUE(Logged("shorter than its length"));
}

}  // namespace
