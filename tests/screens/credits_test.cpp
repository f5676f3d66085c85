// The credits: "credits.dat" read into lines and songs, and the screen on a fake clock with a font
// of known size: when the first line enters, the frame the last one leaves in, slow frames made up,
// a key ending them, and the songs wrapping on the device's notices.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/tick_source.h"
#include "media/music_manager.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/midi.h"
#include "render/back_buffer.h"
#include "render/unicode_font.h"
#include "screens/credits_screen.h"
#include "tests/render/font_fixtures.h"
#include "tests/support/memory_data_files.h"
#include "tests/support/test_env.h"
#include "tools/sampledata/lib/art_writers.h"

namespace {

// Feeds credits text from strings to the parser and to a CreditsScreen that draws into a 640 by
// 480 back buffer. The parser tests check the lines, songs and defaults; a CreditsDefaults passed
// in is updated, so it carries colour and font on to the next text. The screen tests load a text
// first and then call Step for whole frames, or Draw and Pump for one part of a frame. Input
// arrives as posted messages, and time moves on the fake clocks, so counts of frames and
// milliseconds can be checked exactly.
CreditsFile Read(const std::string& text, CreditsDefaults& d) {
  return ParseCredits({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, d);
}

// Cuts each unit down to one char, which is right only for the plain ASCII used in these texts.
std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

TEST(CreditsFileTest, DirectivesShapeTheNextLineOrEveryLaterOne) {
  CreditsDefaults d;
  const CreditsFile f = Read(
      "! color 31 font 2\n"  // a decimal 0xRRGGBB: blue 31 of 255

      "First\n"
      "Second\n"
      "! defaultcolor #ff0000 defaultfont 1 song 4\n"
      "Third\n"
      "\n"
      "!=song 7 unknown color\n"  // "=" parts the first token; a keyword without value ends the line
      "Fourth\n"
      "! font 9\n"
      "Fifth\n",
      d);
  struct Line {
    const char* text;
    int32_t colour, font;
  };
  // Decimal 31 is blue 31 of 255, which leaves 3 in five bits. "Second" is back at 0x7777 and font
  // 0, because color and font last for one line, while the default forms hold from "Third" on.
  // Font 9 comes out as 2, and the empty line is kept as a line of its own.
  const Line expected[] = {{"First", 0x0003, 2}, {"Second", 0x7777, 0}, {"Third", 0x7C00, 1},
                           {"", 0x7C00, 1},      {"Fourth", 0x7C00, 1}, {"Fifth", 0x7C00, 2}};
  ASSERT_EQ(f.lines.size(), std::size(expected));
  for (std::size_t i = 0; i < f.lines.size(); ++i) {
    EXPECT_EQ(Narrow(f.lines[i].text), expected[i].text) << i;
    EXPECT_EQ(f.lines[i].colour, expected[i].colour) << i;
    EXPECT_EQ(f.lines[i].font, expected[i].font) << i;
  }
  EXPECT_EQ(f.songs, (std::vector<int32_t>{4, 7}));
  EXPECT_EQ(d.colour, 0x7C00) << "the defaults stay for the next run";
  EXPECT_EQ(d.font, 1);
  // New defaults, so the red and font 1 left by the first text play no part below.
  CreditsDefaults fresh;
  std::string many;
  // Forty songs are offered and 32 are kept.
  for (int i = 0; i < 40; ++i) many += "! song " + std::to_string(i) + "\n";
  EXPECT_EQ(Read(many + "x", fresh).songs.size(), 32u);
  EXPECT_TRUE(Read("! song 3\n", fresh).lines.empty());
  EXPECT_EQ(Read(std::string(300, 'a'), fresh).lines[0].text.size(), 256u) << "a line holds 256 characters";
}

class CreditsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    platform::UseFakeClocks(true);
    // The fake time is set before InitTickSource, so that the tick source starts from it and not
    // from the real clock.
    platform::SetFakeClocks(100000, 100000);
    InitTickSource();
    CreateBackBuffer(640, 480);
    // A solid block of 8 by 10 pixels, with all eight bits set in each of its ten rows, so the
    // text's first inked row and its width can be worked out by hand.
    fontfix::UnicodeGlyph block{0, 0, 8, 10, std::vector<uint64_t>(10, 0xFF)};
    font_ = fontfix::UnicodeFont({{u'A', block}, {u'B', block}});
    UseUnicodeFontImages(&font_, &font_, &font_);
    sampledata::IndexedFile gumps(6000);
    for (int id : {CreditsScreen::kBackdropArt, CreditsScreen::kLoginArt}) {
      // Two different plain colours, so a single pixel tells which of the two pictures lies behind
      // the text.
      const uint16_t colour = id == CreditsScreen::kLoginArt ? 0x1234 : 0x0421;
      gumps.Set(id, sampledata::EncodeGumpArt(640, 480, std::vector<uint16_t>(640 * 480, colour)),
                static_cast<int32_t>(sampledata::GumpExtra(640, 480)));
    }
    files_.Put(11, std::move(gumps));
    files_.Install();
    MusicManager::ResetForTests();
    // A key or button message left in the queue by an earlier test would end the credits at their
    // first pump.
    platform::ClearMessageQueueForTests();
  }
  void TearDown() override {
    // The renderer holds pointers to font_, which goes away with the fixture, so they are cleared
    // first.
    UseUnicodeFontImages(nullptr, nullptr, nullptr);
    platform::UseFakeClocks(false);
  }
  // Lines "A" and "B" (18 pixels each with the test font) and the songs.
  static std::string File(int lines, const std::string& songs = "") {
    std::string text = songs;
    for (int i = 0; i < lines; ++i) text += i % 2 ? "B\n" : "A\n";
    return text;
  }
  // The view covers the caller's string, often a temporary that is gone after the call, so the
  // screen must not keep anything that points into it.
  static bool Load(CreditsScreen& c, const std::string& text) {
    return c.LoadFrom({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  }
  // The screen pixel at (x, y) of the back buffer.
  static uint16_t Screen(int x, int y) {
    const BackBuffer& bb = TheBackBuffer();
    return bb.pixels[static_cast<std::size_t>(bb.PositionOf(static_cast<int64_t>(y) * bb.width + x))];
  }
  // The first screen row with ink of the text colour.
  static int FirstTextRow() {
    for (int y = 0; y < CreditsScreen::kHeight; ++y)
      for (int x = 0; x < CreditsScreen::kWidth; ++x)
        if (Screen(x, y) == 0x7777) return y;
    return -1;
  }
  // A member because the renderer is given its address: it has to stay in place from SetUp until
  // TearDown clears the pointers.
  std::vector<uint8_t> font_;
  testsupport::MemoryDataFiles files_;
};

TEST_F(CreditsScreenTest, TheFirstLineEntersInFrame31AndTheFrameTheLastLeavesInIsDrawn) {
  CreditsScreen c;
  ASSERT_TRUE(Load(c, File(2)));
  EXPECT_EQ(c.lines[0].height, 18);
  EXPECT_EQ(c.lines[0].width, 9) << "8 pixels and the extra pixel without soft edge";
  // The rise starts at -30 and gains one pixel a frame here. After 30 frames it is 0 and the text
  // lies just below the screen; frame 31 brings it to 1, which is row 480 - 1.
  int frames = 0;
  for (; frames < 30; ++frames) c.Step();
  EXPECT_EQ(FirstTextRow(), -1) << "nothing shows for 30 frames";
  c.Step();
  ++frames;
  EXPECT_EQ(FirstTextRow(), 479) << "the 31st frame shows the first line's top row";
  EXPECT_EQ(Screen(0, 0), 0x0421) << "over the backdrop";
  // The limit of 2000 makes a screen that does not end fail the count below, where the loop would
  // otherwise hang.
  while (!c.ended && frames < 2000) {
    c.Step();
    ++frames;
  }
  // Both lines gone: the second's bottom passes the top at rise 480 + 36, 30 frames after the start.
  EXPECT_EQ(frames, 30 + 480 + 36);
  EXPECT_EQ(c.topLine, 1);
  // When the first line has left, its 18 pixels are taken off the rise and topLine moves on: 516 -
  // 18 = 498.
  EXPECT_EQ(c.rise, 480 + 18);
  EXPECT_EQ(FirstTextRow(), -1) << "that frame was drawn: the text is gone from it";
}

TEST_F(CreditsScreenTest, SlowFramesAdvanceSeveralPixelsSoTheSpeedStaysAbout30PixelsASecond) {
  CreditsScreen c;
  ASSERT_TRUE(Load(c, File(40)));
  // The clock moves inside each frame, so a step sees 100 ms pass, about three pixels at 33 ms
  // each.
  c.afterDraw = [] { platform::AdvanceFakeClocks(100); };  // each frame takes 100 ms
  const uint32_t start = TickSource();
  for (int i = 0; i < 30; ++i) c.Step();
  const uint32_t elapsed = TickSource() - start;
  // Adds back the starting rise of -30. Thirty frames take about 3000 ms, or some 90 pixels, too
  // few for the first line to leave and lower the rise.
  const int moved = c.rise + 30;
  EXPECT_NEAR(moved * 33.0, static_cast<double>(elapsed), 100.0) << moved << " pixels in " << elapsed << " ms";
  // One pixel a frame would give only 30, so this shows that slow frames are made up for.
  EXPECT_GT(moved, 60);
  // Fast frames sleep away their spare time in slices, still answering messages.
  CreditsScreen fast;
  ASSERT_TRUE(Load(fast, File(40)));
  const uint32_t t0 = TickSource();
  for (int i = 0; i < 10; ++i) fast.Step();
  // Ten frames have nine waits of 33 ms between them, 297 ms in all; the first one does not wait.
  EXPECT_NEAR(static_cast<double>(TickSource() - t0), 9 * 33.0, 1.0);
  EXPECT_EQ(fast.rise, -30 + 10);
}

TEST_F(CreditsScreenTest, AKeyOrAnyButtonEndsThemWithinOnePump) {
  for (uint32_t message : {platform::WM_KEYDOWN, platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP,
                           platform::WM_RBUTTONDOWN, platform::WM_RBUTTONUP}) {
    CreditsScreen c;
    ASSERT_TRUE(Load(c, File(4)));
    c.Step();
    // Posted after a first frame, so the message meets running credits, and the next Step must
    // both read it and end.
    platform::PostMessage({message, 0, 0});
    c.Step();
    EXPECT_TRUE(c.ended) << message;
    const int rise = c.rise;
    c.Step();
    EXPECT_EQ(c.rise, rise) << "an ended screen draws no more";
  }
}

TEST_F(CreditsScreenTest, TheSongsPlayInTurnOnlyAfterACreditsSongEnded) {
  CreditsScreen c;
  ASSERT_TRUE(Load(c, File(4, "! song 2 song 5 song 9\n")));
  EXPECT_EQ(c.songs.count, 3);
  // Set by hand, since no song is played here; it makes the notices count as coming from a song of
  // the credits.
  c.songStarted = true;
  // Delivers one notice through the message queue and returns the song that is current afterwards,
  // so each check below depends on the one before it.
  auto notice = [&](uint64_t code) {
    platform::PostMessage({platform::MM_MCINOTIFY, code, 1});
    c.Pump();
    return c.songs.Current();
  };
  EXPECT_EQ(notice(platform::midi::MCI_NOTIFY_ABORTED), 2) << "the old song's abort starts nothing";
  EXPECT_EQ(notice(platform::midi::MCI_NOTIFY_SUCCESSFUL), 5);
  EXPECT_EQ(notice(platform::midi::MCI_NOTIFY_SUCCESSFUL), 9);
  EXPECT_EQ(notice(platform::midi::MCI_NOTIFY_SUCCESSFUL), 2) << "after the last, the first";
  CreditsScreen silent;
  // With no songs there is nothing to wrap around to, and Current() must stay at -1.
  ASSERT_TRUE(Load(silent, File(1)));
  silent.songStarted = true;
  platform::PostMessage({platform::MM_MCINOTIFY, platform::midi::MCI_NOTIFY_SUCCESSFUL, 1});
  silent.Pump();
  EXPECT_EQ(silent.songs.Current(), -1) << "without songs a notice plays nothing";
}

TEST_F(CreditsScreenTest, ClosingTheWindowDuringTheCreditsEndsTheProgramWithCode1) {
  // The block runs in a process of its own, which the exit ends. Code 3 means that loading failed
  // and 4 that Step returned, so neither can be taken for the expected 1.
  EXPECT_EXIT(
      {
        CreditsScreen c;
        if (!Load(c, File(4))) std::_Exit(3);
        platform::PostMessage({platform::WM_CLOSE, 0, 0});
        c.Step();
        std::_Exit(4);
      },
      ::testing::ExitedWithCode(1), "");
}

TEST_F(CreditsScreenTest, TheFrameIsPaintedOnTheScreensTopLeftWhereverTheRingsSeamLies) {
  struct Picture {
    std::vector<uint16_t> pixels;
  };
  auto paint = [&](int64_t ringOffset) {
    TheBackBuffer().SetRingOffset(ringOffset);
    // Cleared for each picture, because pixels left by the previous one could hide a place that
    // was not painted.
    std::fill(TheBackBuffer().pixels.begin(), TheBackBuffer().pixels.end(), uint16_t{0});
    CreditsScreen c;
    EXPECT_TRUE(Load(c, File(30)));
    // Set directly, with Draw called on its own, so the text fills the lower 300 rows without
    // running any frames or waits.
    c.rise = 300;
    c.Draw();
    Picture p;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) p.pixels.push_back(Screen(x, y));
    return p;
  };
  const Picture straight = paint(0);
  // Makes sure that text was drawn at all; equal pictures without text would prove little.
  EXPECT_NE(std::count(straight.pixels.begin(), straight.pixels.end(), uint16_t{0x7777}), 0);
  // The seam falls at the start of row 100, then inside that row at column 300, and last on the
  // final pixel of the buffer, 307199.
  for (int64_t offset : {int64_t{640 * 100}, int64_t{640 * 100 + 300}, int64_t{640 * 479 + 639}})
    EXPECT_TRUE(paint(offset).pixels == straight.pixels) << offset;
}

}  // namespace
