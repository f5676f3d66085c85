// The ambient loop: fade in to -2200, cross-fade to another ambience, A B A swapping back, sound off
// and on.
#include "tests/media/sound_fixture.h"

namespace {

// Ambiences are chosen and Update is called a counted number of times, and the tests then read
// SoundManager's two loop records, the current and the outgoing one. An Update moves a fade by 20:
// the current loop climbs from -2500 to -2200, while the outgoing one sinks to -2500 and then
// gives up its channel. Choosing another ambience turns the current record into the outgoing one.
// The expected channel numbers count on the fresh Start in SetUp, after which the first loop gets
// channel 0 and the second channel 1.
class AmbientTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    Start();
    AddSound(kA, Ramp(30000));
    AddSound(kB, Ramp(30000));
  }
  // Reads the level back from the channel's buffer, so a test can check that the fade reached the
  // buffer and not just the loop record.
  static int Volume(int channel) {
    int32_t v = 0;
    SoundManager::Channel(channel)->Buffer()->GetVolume(&v);
    return v;
  }
  static constexpr int kA = 16;
  static constexpr int kB = 17;
};

TEST_F(AmbientTest, FadesInToMinus2200AndStaysThere) {
  SoundManager::SetAmbientSound(kA);
  auto cur = SoundManager::CurrentLoop();
  EXPECT_EQ(cur.id, kA);
  EXPECT_EQ(cur.channel, 0);
  EXPECT_EQ(cur.attenuation, -2500);
  EXPECT_TRUE(SoundManager::Channel(0)->loop);
  // Ten steps of 20 lift -2500 to -2300.
  for (int i = 0; i < 10; ++i) SoundManager::Update();
  EXPECT_EQ(SoundManager::CurrentLoop().attenuation, -2300);
  EXPECT_EQ(Volume(0), -2300);
  // The limit is reached after 15 steps in all; the many extra ones show that the level holds
  // there.
  for (int i = 0; i < 100; ++i) SoundManager::Update();
  EXPECT_EQ(SoundManager::CurrentLoop().attenuation, -2200);
  SoundManager::SetAmbientSound(kA);  // the same ambience again changes nothing
  EXPECT_EQ(SoundManager::CurrentLoop().attenuation, -2200);
  EXPECT_EQ(SoundManager::OutgoingLoop().channel, -1);
}

TEST_F(AmbientTest, CrossFadeThenTheOutgoingLoopStopsAndFreesItsChannel) {
  SoundManager::SetAmbientSound(kA);
  for (int i = 0; i < 20; ++i) SoundManager::Update();  // A at -2100 capped to -2200
  SoundManager::SetAmbientSound(kB);
  auto out = SoundManager::OutgoingLoop();
  auto cur = SoundManager::CurrentLoop();
  EXPECT_EQ(out.id, kA);
  EXPECT_EQ(out.channel, 0);
  EXPECT_EQ(out.attenuation, -2200);
  EXPECT_EQ(cur.id, kB);
  EXPECT_EQ(cur.channel, 1);
  // Fourteen steps take A from -2200 to -2480, one short of the end, so its channel must still be
  // held.
  for (int i = 0; i < 14; ++i) SoundManager::Update();
  EXPECT_EQ(SoundManager::OutgoingLoop().attenuation, -2480);
  EXPECT_EQ(SoundManager::Channel(0)->soundId, kA);
  SoundManager::Update();  // -2500: the fade is over
  EXPECT_EQ(SoundManager::OutgoingLoop().channel, -1);
  EXPECT_EQ(SoundManager::OutgoingLoop().attenuation, -10000);
  EXPECT_EQ(SoundManager::Channel(0)->soundId, CStreamBuf::kFree);
  // B needed the same 15 steps to climb the 300 units that A sank, so both fades end on the same
  // Update.
  EXPECT_EQ(SoundManager::CurrentLoop().attenuation, -2200);
}

TEST_F(AmbientTest, ABackBeforeItsFadeEndedSwapsTheRecords) {
  SoundManager::SetAmbientSound(kA);
  for (int i = 0; i < 20; ++i) SoundManager::Update();
  SoundManager::SetAmbientSound(kB);
  for (int i = 0; i < 5; ++i) SoundManager::Update();  // A at -2300, B at -2400
  // A still has its channel, so the two records trade places: A keeps channel 0 and B channel 1,
  // and neither level jumps.
  SoundManager::SetAmbientSound(kA);
  auto cur = SoundManager::CurrentLoop();
  auto out = SoundManager::OutgoingLoop();
  EXPECT_EQ(cur.id, kA);
  EXPECT_EQ(cur.channel, 0);
  EXPECT_EQ(cur.attenuation, -2300) << "A fades back in from where it was";
  EXPECT_EQ(out.id, kB);
  EXPECT_EQ(out.channel, 1);
  EXPECT_EQ(out.attenuation, -2400);
  // Five steps finish both fades: B goes from -2400 to -2500 and is freed, A from -2300 to -2200.
  for (int i = 0; i < 5; ++i) SoundManager::Update();
  EXPECT_EQ(SoundManager::OutgoingLoop().channel, -1);
  EXPECT_EQ(SoundManager::Channel(1)->soundId, CStreamBuf::kFree);
  EXPECT_EQ(SoundManager::CurrentLoop().attenuation, -2200);
}

TEST_F(AmbientTest, ANewAmbienceStopsALoopStillFadingOut) {
  AddSound(18, Ramp(30000));
  SoundManager::SetAmbientSound(kA);
  SoundManager::SetAmbientSound(kB);
  // There is one outgoing record. B needs it now, so A gives it up unfinished, and the new loop
  // can take channel 0.
  SoundManager::SetAmbientSound(18);
  EXPECT_EQ(SoundManager::OutgoingLoop().id, kB);
  EXPECT_EQ(SoundManager::CurrentLoop().id, 18);
  EXPECT_EQ(SoundManager::CurrentLoop().channel, 0) << "A was stopped at once and its channel freed";
  EXPECT_EQ(SoundManager::Channel(0)->soundId, 18);
}

TEST_F(AmbientTest, NoneFadesTheLoopOut) {
  SoundManager::SetAmbientSound(kA);
  // 0xFFFF stands for no ambience: the loop moves to the outgoing record and nothing takes its
  // place.
  SoundManager::SetAmbientSound(0xFFFF);
  EXPECT_EQ(SoundManager::CurrentLoop().channel, -1);
  EXPECT_EQ(SoundManager::OutgoingLoop().id, kA);
}

TEST_F(AmbientTest, SoundOffAndOnFadesTheLoopInAgain) {
  SoundManager::SetAmbientSound(kA);
  for (int i = 0; i < 30; ++i) SoundManager::Update();
  SoundManager::SetAmbientSound(kB);
  // B has had no Update yet, so it stands at -2500, while A is still outgoing on channel 0.
  SoundManager::EnableSound(false);
  EXPECT_EQ(SoundManager::OutgoingLoop().channel, -1);
  EXPECT_EQ(SoundManager::Channel(0)->soundId, CStreamBuf::kFree) << "the fading loop is dropped";
  EXPECT_EQ(SoundManager::CurrentLoop().attenuation, -2500);
  for (int i = 0; i < 10; ++i) SoundManager::Update();
  EXPECT_EQ(SoundManager::CurrentLoop().attenuation, -2500) << "nothing fades while off";
  SoundManager::EnableSound(true);
  SoundManager::Update();
  EXPECT_EQ(SoundManager::CurrentLoop().attenuation, -2480);
  uint32_t status = 0;
  SoundManager::Channel(SoundManager::CurrentLoop().channel)->Buffer()->GetStatus(&status);
  // The buffer itself must be playing again; a rising level in the record alone would not show
  // that.
  EXPECT_TRUE(status & platform::SBS_PLAYING);
}

TEST_F(AmbientTest, FadingLoopChannelIsNotTakenForAnotherSound) {
  for (int id = 1; id <= 8; ++id) AddSound(id, Ramp(40000));
  SoundManager::SetAmbientSound(kA);  // channel 0
  SoundManager::SetAmbientSound(kB);  // channel 1; A fades out on channel 0 at -2500
  // The two loops hold channels 0 and 1, so these six sounds must land on 2 or above.
  for (int id = 2; id <= 7; ++id) ASSERT_GE(SoundManager::PlaySound(id, 0, 0), 2);
  int got = SoundManager::PlaySound(8, 0, 0);
  EXPECT_NE(got, 0);
  EXPECT_NE(got, 1);
  // No Update has run since the change of ambience, so A is still fading and must keep its
  // channel.
  EXPECT_EQ(SoundManager::Channel(0)->soundId, kA);
}

}  // namespace
