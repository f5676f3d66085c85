// The channel choice and the positional formulas, as tables; then the same through the manager.
#include "media/sound_rules.h"

#include "media/audio_random.h"
#include "tests/media/sound_fixture.h"

namespace {

using sound_rules::ChannelInfo;

// One row of the choice table. ambient and outgoing are channel indices, with -1 for no such loop,
// and expected is an index into channels, or -1 when no channel may be taken. duplicate is true
// only where the returned channel already holds id and a second copy was not allowed.
struct ChoiceCase {
  const char* name;
  std::vector<ChannelInfo> channels;
  int id;
  bool allowDuplicate;
  int ambient;
  int outgoing;
  int expected;
  bool duplicate;
};

ChannelInfo Busy(int id, int volume) { return {true, id, volume}; }
// 0xFFFF in the id marks a channel as free, but the leading flag counts first: NoBuffer carries
// the same id and still must not be chosen.
ChannelInfo Free() { return {true, 0xFFFF, 0}; }
ChannelInfo NoBuffer() { return {false, 0xFFFF, 0}; }

TEST(ChannelChoice, Table) {
  // The rows fix the order of the choice: duplicate, then free, then quietest. In the second row
  // channel 0 is free, yet the answer is 1, since the search for the sound itself comes first and
  // stops at the first holder. With volumes -100, -900, -300 and no free channel the lowest wins,
  // so channel 1. With ambient 2 and outgoing 1 barred, only channel 0 at -100 remains, although
  // both loops are quieter.
  const std::vector<ChoiceCase> cases = {
      {"first free", {Busy(1, 0), Free(), Free()}, 5, false, -1, -1, 1, false},
      {"duplicate refused: the channel holding it", {Free(), Busy(5, -100), Busy(5, 0)}, 5, false, -1, -1, 1, true},
      {"duplicate allowed: a free one", {Free(), Busy(5, 0)}, 5, true, -1, -1, 0, false},
      {"all busy: the quietest", {Busy(1, -100), Busy(2, -900), Busy(3, -300)}, 9, false, -1, -1, 1, false},
      {"tie: the later channel", {Busy(1, -500), Busy(2, -500), Busy(3, 0)}, 9, false, -1, -1, 1, false},
      {"never the current loop's channel", {Busy(1, -100), Busy(2, -2200), Busy(3, -300)}, 9, false, 1, -1, 2, false},
      {"never the fading loop's channel", {Busy(1, -100), Busy(2, -2400), Busy(3, -2300)}, 9, false, 2, 1, 0, false},
      {"a channel without a buffer is never free", {NoBuffer(), Free()}, 5, false, -1, -1, 1, false},
      {"nor the quietest", {NoBuffer(), Busy(1, -10)}, 5, false, -1, -1, 1, false},
      {"nor a duplicate", {ChannelInfo{false, 5, 0}, Free()}, 5, false, -1, -1, 1, false},
      {"nothing to take", {Busy(1, 0), Busy(2, 0)}, 9, false, 0, 1, -1, false},
  };
  for (const ChoiceCase& c : cases) {
    auto got = sound_rules::ChooseChannel(c.channels, c.id, c.allowDuplicate, c.ambient, c.outgoing);
    EXPECT_EQ(got.channel, c.expected) << c.name;
    EXPECT_EQ(got.duplicate, c.duplicate) << c.name;
  }
}

TEST(PositionalFormulas, Table) {
  struct Case {
    const char* name;
    int distance;
    float scale;
    int dx, dy;
    bool reverse;
    int attenuation, pan;
  };
  // The attenuation rows fit distance * scale * -2500 / 18, cut toward zero and held at -2500:
  // distance 10 gives -1388. The pan rows fit (dx - dy) * 2500 / 36, held to 2500 on either side:
  // dx 10 gives 694, and reversed speakers only flip the sign. dx 40 would give 2777 and is held
  // at 2500.
  const std::vector<Case> cases = {
      {"on the player's cell", 0, 1.0f, 0, 0, false, 0, 0},
      {"18 cells: the quietest", 18, 1.0f, 18, 0, false, -2500, 1250},
      {"beyond 18 cells", 40, 1.0f, 40, 0, false, -2500, 2500},
      {"halfway", 9, 1.0f, 0, 9, false, -1250, -625},
      {"scale 0.5", 18, 0.5f, 0, 0, false, -1250, 0},
      {"pan reaches the right at dx - dy = 36", 18, 1.0f, 18, -18, false, -2500, 2500},
      {"and the left at -36", 20, 1.0f, -20, 16, false, -2500, -2500},
      {"reversed speakers", 10, 1.0f, 10, 0, true, -1388, -694},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sound_rules::PositionalAttenuation(c.distance, c.scale), c.attenuation) << c.name;
    EXPECT_EQ(sound_rules::PositionalPan(c.dx, c.dy, c.reverse), c.pan) << c.name;
  }
}

TEST(ScaledVolume, MasterVolumeTable) {
  struct Case {
    int attenuation;
    int master;
    int expected;
  };
  // The master volume scales the distance above the floor of -2500, not the attenuation itself.
  // For -1000 at 51 of 255, the 1500 above the floor shrink to a fifth, 300, which gives -2200.
  // For 0 at 128, 2500 * 128 / 255 is about 1255 above the floor, so -1245.
  const std::vector<Case> cases = {
      {0, 255, 0}, {-1000, 255, -1000}, {-2500, 255, -2500},
      {0, 0, -2500},  // master volume 0 still plays, at -2500
      {-1000, 0, -2500}, {0, 128, -1245}, {-1000, 51, -2200},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sound_rules::ScaledVolume(c.attenuation, static_cast<float>(c.master) / 255.0f), c.expected)
        << c.attenuation << " at master " << c.master;
}

TEST(PitchFrequency, StaysWithinTheRange) {
  EXPECT_EQ(sound_rules::PitchFrequency(0), 0);
  // The seed is fixed because the test demands that both ends of the range are really drawn within
  // 2000 tries. Another seed, fewer tries or a changed generator could miss an end and fail
  // without the range being wrong.
  AudioSeedRandom(1234);
  int lowest = 1 << 30, highest = 0;
  for (int i = 0; i < 2000; ++i) {
    int f = sound_rules::PitchFrequency(14);
    lowest = std::min(lowest, f);
    highest = std::max(highest, f);
  }
  EXPECT_EQ(lowest, 22048 - 2866);
  EXPECT_EQ(highest, 22048 + 2866);
}

// Through the manager: the buffer receives what the formulas say.
TEST_F(SoundFixture, PlaySoundAtSetsPanAndVolumeFromThePlayersPlace) {
  Start();
  AddSound(40, Ramp(2000));
  // The listener stands at 100, 100, so the sound at 109, 100 has dx 9 and dy 0: -2500 * 9 / 18 =
  // -1250 and 9 * 2500 / 36 = 625.
  AudioWorld().view = [] { return AudioWorldView{true, 100, 100, false}; };
  ASSERT_EQ(SoundManager::PlaySoundAt(40, 109, 100, 1.0f, 0, 0, 1), 0);
  // volume starts at 1, a value the formulas cannot give, so a getter that writes nothing is
  // noticed.
  int32_t volume = 1, pan = 0;
  SoundManager::Channel(0)->Buffer()->GetVolume(&volume);
  SoundManager::Channel(0)->Buffer()->GetPan(&pan);
  EXPECT_EQ(volume, -1250);
  EXPECT_EQ(pan, 625);
  Config().reverseSpeakers = true;
  // The last argument allows duplicates. Without it the call would return channel 0, which still
  // holds sound 40 with the pan set before the speakers were reversed.
  ASSERT_EQ(SoundManager::PlaySoundAt(40, 109, 100, 1.0f, 0, 0, 1), 1);
  SoundManager::Channel(1)->Buffer()->GetPan(&pan);
  EXPECT_EQ(pan, -625);
  // Puts the shared hook back, which also sets up the last check: with no player there is no place
  // to measure from.
  AudioWorld().view = &PlayerAudioWorld;
  EXPECT_EQ(SoundManager::PlaySoundAt(40, 109, 100, 1.0f, 0, 0, 1), -1) << "no player, no positional sound";
}

// Across the wrap of the surface a sound is as near, and on the same side, as it is anywhere else.
TEST_F(SoundFixture, APositionalSoundAcrossTheWrapIsNearAndOnItsSide) {
  Start();
  AddSound(40, Ramp(2000));
  auto heard = [](int channel) {
    int32_t volume = 1, pan = 0;
    SoundManager::Channel(channel)->Buffer()->GetVolume(&volume);
    SoundManager::Channel(channel)->Buffer()->GetPan(&pan);
    return std::pair{volume, pan};
  };
  AudioWorld().view = [] { return AudioWorldView{true, 100, 100, false}; };
  // The plain case comes first as the reference: the source is 4 east and 2 north of the listener,
  // so dx - dy is 6 and the pan is positive.
  ASSERT_EQ(SoundManager::PlaySoundAt(40, 104, 98, 1.0f, 0, 0, 1), 0);
  AudioWorld().view = [] { return AudioWorldView{true, 5118, 4095, false}; };  // east of it: x 2, y 1
  // The raw x difference is 2 - 5118 = -5116. Taken around a width of 5120 it is 4, and y differs
  // by 4093 - 4095 = -2, the same offsets as in the reference. Without the wrap the sound would be
  // at full attenuation on the left.
  ASSERT_EQ(SoundManager::PlaySoundAt(40, 2, 4093, 1.0f, 0, 0, 1), 1);
  EXPECT_EQ(heard(1), heard(0));
  EXPECT_LT(heard(1).first, 0) << "attenuated by its 4 cells";
  EXPECT_GT(heard(1).second, 0) << "on the right";
  AudioWorld().view = &PlayerAudioWorld;
}

TEST_F(SoundFixture, RefusalsChangeNoChannel) {
  Start();
  AddSound(10, Ramp(1000));
  entries[11] = std::vector<uint8_t>(40, 0);  // header only
  entries[12] = std::vector<uint8_t>(41, 0);  // no whole sample
  // Id 13 has no entry at all. After these refusals the next valid play must still get channel 0,
  // so a refused sound may not claim a channel before its data is checked.
  for (int id : {-1, 1146, 5000, 11, 12, 13}) EXPECT_EQ(SoundManager::PlaySound(id), -1) << id;
  for (int i = 0; i < SoundManager::kChannels; ++i) EXPECT_EQ(SoundManager::Channel(i)->soundId, CStreamBuf::kFree);
  EXPECT_EQ(SoundManager::PlaySound(10), 0);
  EXPECT_EQ(SoundManager::PlaySound(10), 0) << "the same sound is not restarted";
  EXPECT_EQ(SoundManager::PlaySound(10, 0, 0, 0, 0, 1), 1) << "duplicates allowed: a second channel";
}

TEST_F(SoundFixture, AllBusyTakesTheQuietestNeverTheAmbientLoop) {
  Start();
  for (int id = 1; id <= 9; ++id) AddSound(id, Ramp(40000));
  SoundManager::SetAmbientSound(1);  // channel 0 at -2500: the quietest, yet never taken
  ASSERT_EQ(SoundManager::CurrentLoop().channel, 0);
  // Sound 2 goes to channel 1 at -200 and so on up to sound 8 on channel 7 at -800, so every
  // channel is busy when sound 9 asks for one.
  for (int id = 2; id <= 8; ++id) ASSERT_EQ(SoundManager::PlaySound(id, 0, -100 * id), id - 1);
  EXPECT_EQ(SoundManager::PlaySound(9, 0, 0), 7) << "channel 7 at -800 is the quietest but the loop's";
}

TEST_F(SoundFixture, MasterVolumeRescalesPlayingChannels) {
  Start();
  AddSound(10, Ramp(1000));
  ASSERT_EQ(SoundManager::PlaySound(10, 0, -1000), 0);
  // The change has to reach a buffer that is already playing, not only later plays: the -1000 of
  // channel 0 drops to the floor at once.
  SoundManager::SetVolume(0);
  int32_t volume = 0;
  SoundManager::Channel(0)->Buffer()->GetVolume(&volume);
  EXPECT_EQ(volume, -2500);
  SoundManager::SetVolume(255);
  EXPECT_EQ(SoundManager::PlaySound(10, 0, 0, 0, 0, 1), 1);
  SoundManager::Channel(1)->Buffer()->GetVolume(&volume);
  EXPECT_EQ(volume, 0);
}

TEST_F(SoundFixture, NoDeviceRunsSilent) {
  // Set before Start, so that the manager already starts up without a device. The calls below must
  // then return quietly instead of touching a missing buffer.
  platform::headless::SetManualAudioUnavailable(true);
  Start();
  AddSound(10, Ramp(1000));
  EXPECT_FALSE(SoundManager::HasPrimaryBuffer());
  EXPECT_EQ(SoundManager::PlaySound(10), -1);
  SoundManager::Update();
  SoundManager::SetAmbientSound(10);
  EXPECT_TRUE(platform::headless::AdvanceAudio(100).empty());
}

}  // namespace
