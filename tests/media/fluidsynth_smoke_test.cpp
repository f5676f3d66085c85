// The real FluidSynth sequencer rendered offline through the manual output: a song made here sounds
// and ends with exactly one completion notice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/headless/manual_audio.h"
#include "platform/messages.h"
#include "platform/midi.h"
#include "tests/support/test_env.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/midi_writer.h"

namespace {

// Writes a one-bar song to a scratch folder, plays it through the real sequencer and draws the
// sound out by hand until the sequencer reports that it has stopped. The loudest sample then shows
// that it sounded, and the message queue that it was announced once. The sequencer lives in an
// inner scope, so it is destroyed before the output is checked for having been closed.
TEST(FluidSynthSmoke, RendersASongAndPostsOneNotice) {
  std::string font = platform::midi::kDefaultSoundFont;
  if (!std::filesystem::exists(font)) GTEST_SKIP() << "no soundfont at " << font;
  testenv::UseFreshHeadlessPlatform();
  platform::headless::manual_audio::ResetForTests();
  platform::headless::SetManualAudioRate(48000);
  std::string folder = testenv::MakeScratchFolder("fluid");
  sampledata::MidiSong song = sampledata::MakeTune(3, 1, 0);
  song.microsPerQuarter = 250000;  // one bar: one second
  ASSERT_TRUE(sampledata::WriteFile(folder, "tune.mid", sampledata::WriteMidiFile(song)));
  // This file exists but holds no MIDI data, so refusing it is a different case from refusing a
  // missing file.
  ASSERT_TRUE(sampledata::WriteText(folder, "not_midi.mid", "RIFF and nothing else"));

  {
    auto seq = platform::midi::MakeFluidSynthSequencer(font);
    EXPECT_EQ(seq->Open(folder + "/missing.mid"), 0u);
    EXPECT_EQ(seq->Open(folder + "/not_midi.mid"), 0u);
    uint32_t device = seq->Open(folder + "/tune.mid");
    ASSERT_NE(device, 0u);
    ASSERT_TRUE(seq->Play(device, true));

    int peak = 0;
    int notices = 0;
    platform::Message m;
    platform::midi::Mode mode = platform::midi::Mode::Playing;
    int chunks = 0;
    // A step of 4800 at 48000 Hz is a tenth of a second, so the loop gives up after ten seconds if
    // the song never stops.
    for (; chunks < 100 && mode == platform::midi::Mode::Playing; ++chunks) {
      // Widened before taking the magnitude, because that of -32768 does not fit in 16 bits.
      for (int16_t v : platform::headless::AdvanceAudio(4800)) peak = std::max(peak, std::abs(static_cast<int>(v)));
      ASSERT_TRUE(seq->QueryMode(device, &mode));
    }
    EXPECT_EQ(mode, platform::midi::Mode::Stopped) << "the song ended";
    // One second of music is ten steps, so nine leaves one step of slack.
    EXPECT_GE(chunks, 9) << "not before its second of music";
    EXPECT_LT(chunks, 80) << "the song ends once its last notes have died away";
    // One more second is rendered before counting, so that a repeated notice would have time to
    // arrive.
    platform::headless::AdvanceAudio(48000);
    while (platform::PeekMessage(m)) {
      if (m.message == platform::MM_MCINOTIFY) {
        ++notices;
        EXPECT_EQ(m.wParam, platform::midi::MCI_NOTIFY_SUCCESSFUL);
        EXPECT_EQ(static_cast<uint32_t>(m.lParam), device);
      }
    }
    EXPECT_EQ(notices, 1);
    EXPECT_GT(peak, 1000) << "the song is heard";
    EXPECT_TRUE(seq->Close(device));
    // The loop above has emptied the queue, so a message found here could only have come after it.
    EXPECT_FALSE(platform::PeekMessage(m)) << "closing an ended song posts nothing more";
  }
  EXPECT_FALSE(platform::headless::ManualAudioOpen()) << "the sequencer let go of the output";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace
