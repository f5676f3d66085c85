// Run-length art: the pixel test, both blitters and their clipping, and damaged records (from the
// files or from the edit server), which are drawn only as far as they are sound.
#include <random>

#include "platform/headless/headless.h"
#include "render/art.h"
#include "tests/render/render_fixture.h"

namespace {
using rendertest::RenderTest;

// A 6 x 3 image: row 0 has a gap before its first run and two runs; row 1 is empty; row 2 is full.
std::vector<uint16_t> SamplePixels() {
  // Zero stands for a pixel left out. The nine others all differ, so a value found in the target
  // tells which image pixel was drawn there: two and one in row 0, six in row 2.
  return {0, 0, 11, 12, 0, 13,  //
          0, 0, 0,  0,  0, 0,   //
          21, 22, 23, 24, 25, 26};
}

// Each test gets a fresh fixture, so a test may draw on or damage its copies freely. Members are
// initialised in the order they are declared: bytes must stay above art, and buffer above dest,
// since each later one is built from the earlier.
class ArtTest : public RenderTest {
 protected:
  std::vector<uint8_t> bytes = sampledata::EncodeItemArt(6, 3, SamplePixels());
  ArtImage art = ReadArtImage(bytes.data(), bytes.size());
  // A 10 x 6 destination framed by a guard band that must never be written.
  static constexpr int kW = 10, kH = 6, kGuard = 64;
  std::vector<uint16_t> buffer = std::vector<uint16_t>(kGuard * 2 + kW * kH, 0xEEEE);
  uint16_t* dest = buffer.data() + kGuard;
  // Only the target is cleared; the bands around it keep 0xEEEE. A nonzero pixel in the target
  // therefore means that something was painted there.
  void SetUp() override {
    RenderTest::SetUp();
    for (int i = 0; i < kW * kH; ++i) dest[i] = 0;
    SetDrawTarget(dest, kW, kH);
  }
  uint16_t At(int x, int y) const { return dest[y * kW + x]; }
  // Walks both bands at once, one from the front and one from the back. They catch writes before
  // the first row or after the last one; a run spilling over the right edge of a middle row would
  // land in the next row instead, which only At can show. A failed ASSERT leaves this helper, not
  // the calling test.
  void ExpectGuardsUntouched() const {
    for (int i = 0; i < kGuard; ++i) {
      ASSERT_EQ(buffer[static_cast<size_t>(i)], 0xEEEE);
      ASSERT_EQ(buffer[buffer.size() - 1 - static_cast<size_t>(i)], 0xEEEE);
    }
  }
};

// The answer 0 covers gaps, empty rows, an image without data and coordinates outside the image,
// so callers can't tell these apart. Column 6 is the first one past the width.
TEST_F(ArtTest, PixelTestAnswersRunsAndGaps) {
  ASSERT_TRUE(art.Valid());
  EXPECT_EQ(GetArtPixel(art, 0, 0), 0) << "gap before the first run";
  EXPECT_EQ(GetArtPixel(art, 2, 0), 11);
  EXPECT_EQ(GetArtPixel(art, 4, 0), 0) << "gap between runs";
  EXPECT_EQ(GetArtPixel(art, 5, 0), 13);
  EXPECT_EQ(GetArtPixel(art, 3, 1), 0) << "empty row";
  EXPECT_EQ(GetArtPixel(art, 5, 2), 26);
  EXPECT_EQ(GetArtPixel(ArtImage{}, 0, 0), 0);
  EXPECT_EQ(GetArtPixel(art, 6, 0), 0);
  EXPECT_EQ(GetArtPixel(art, -1, 0), 0);
}

TEST_F(ArtTest, DrawArtDrawsEveryRowDownToTheLast) {
  DrawArt(SpanCopy, art, 2, 3);
  EXPECT_EQ(At(4, 3), 11);
  EXPECT_EQ(At(2, 3), 0);
  EXPECT_EQ(At(7, 5), 26) << "last row";
  EXPECT_EQ(At(2, 5), 21);
  ExpectGuardsUntouched();
}

// Right and bottom clip edges are exclusive. For the clip from column 5 to 7, image columns 3 and
// 4 remain: row 0 gives only 12, because column 4 is a gap, and row 2 gives 24 and 25, three
// pixels in all.
TEST_F(ArtTest, ClippedEdges) {
  struct Case {
    ScreenRect clip;
    int drawnPixels;
  };
  // Image at (2, 1): columns 2..7, rows 1..3; 9 opaque pixels.
  for (Case c : std::vector<Case>{{{0, 0, 8, 4}, 9},      // right edge at x + width: every column
                                  {{0, 0, 2, 6}, 0},      // right edge at x: nothing
                                  {{0, 0, 10, 4}, 9},     // bottom edge at y + height: every row
                                  {{0, 4, 10, 6}, 0},     // top edge at y + height: nothing
                                  {{5, 0, 7, 6}, 3},      // a run cut on both sides
                                  {{0, 3, 10, 4}, 6}}) {  // only the last row
    for (int i = 0; i < kW * kH; ++i) dest[i] = 0;
    DrawArtClipped(SpanCopy, art, c.clip, 2, 1);
    int drawn = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        if (!At(x, y)) continue;
        ++drawn;
        EXPECT_TRUE(x >= c.clip.left && x < c.clip.right && y >= c.clip.top && y < c.clip.bottom);
        EXPECT_EQ(At(x, y), GetArtPixel(art, x - 2, y - 1));
      }
    EXPECT_EQ(drawn, c.drawnPixels) << c.clip.left << "," << c.clip.top << "," << c.clip.right << "," << c.clip.bottom;
  }
  ExpectGuardsUntouched();
}

TEST_F(ArtTest, RunCrossingTheClipIsOneSpanStartingAtTheClipEdge) {
  int calls = 0;
  // The lambda captures nothing, so it reaches the counter and the first pixel through statics.
  // The pointer is set again on each run because calls is a local.
  static int* callsPtr;
  static uint16_t firstPixel;
  callsPtr = &calls;
  SpanFunc counting = [](uint16_t* d, const uint16_t* s, int n) {
    if ((*callsPtr)++ == 0) firstPixel = s[0];
    SpanCopy(d, s, n);
  };
  // Row 2 (21..26) at y = 0, clipped to columns 1..3 of the image.
  DrawArtClipped(counting, art, ScreenRect{1, 0, 4, 1}, 0, -2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(firstPixel, 22);
  EXPECT_EQ(At(1, 0), 22);
  EXPECT_EQ(At(3, 0), 24);
  EXPECT_EQ(At(4, 0), 0);
}

// At (7, 4) image column 2 falls on the target's last column, 9, and image row 2 falls below the
// target. At (-4, -2) only columns 4 and 5 of row 2 remain, which are 25 and 26.
TEST_F(ArtTest, ImageOutsideTheTargetIsCutAtItsBounds) {
  DrawArt(SpanCopy, art, 7, 4);
  DrawArt(SpanCopy, art, -4, -2);
  EXPECT_EQ(At(9, 4), 11);
  EXPECT_EQ(At(0, 0), 25);
  EXPECT_EQ(At(1, 0), 26);
  ExpectGuardsUntouched();
}

TEST_F(ArtTest, DamagedRecordsDrawOnlyTheirSoundPart) {
  struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> apply;
  };
  // The header takes 8 bytes, with the width at 4 and the height at 6, and three two-byte row
  // offsets follow. The first run thus starts at byte 14 with its skip, and its count is at 16.
  constexpr size_t runs = 8 + 2 * 3;
  // Cutting 9 bytes removes the last row's 4-byte end mark, pixels 26 and 25, and half of 24.
  std::vector<Damage> damages = {
      {"cut inside a run", [](std::vector<uint8_t>& b) { b.resize(b.size() - 9); }},
      {"cut inside the row table", [](std::vector<uint8_t>& b) { b.resize(11); }},
      {"cut inside the header", [](std::vector<uint8_t>& b) { b.resize(5); }},
      {"row offset past the end", [](std::vector<uint8_t>& b) { b[8 + 2] = 0xFF, b[8 + 3] = 0xFF; }},
      {"run count past the end", [](std::vector<uint8_t>& b) { b[runs + 2] = 0xFF, b[runs + 3] = 0x7F; }},
      {"huge skip", [](std::vector<uint8_t>& b) { b[runs] = 0xFF, b[runs + 1] = 0xFF; }},
      {"height larger than the record", [](std::vector<uint8_t>& b) { b[6] = 0xFF, b[7] = 0xFF; }},
      {"width 0xFFFF", [](std::vector<uint8_t>& b) { b[4] = 0xFF, b[5] = 0xFF; }},
      {"no end mark", [](std::vector<uint8_t>& b) { b.resize(b.size() - 4); }},
  };
  for (const Damage& d : damages) {
    std::vector<uint8_t> b = bytes;
    d.apply(b);
    ArtImage bad = ReadArtImage(b.data(), b.size());
    for (int i = 0; i < kW * kH; ++i) dest[i] = 0;
    DrawArt(SpanCopy, bad, 0, 0);
    // This clip is far larger than the target, so the target's own bounds have to stop the
    // drawing.
    DrawArtClipped(SpanCopy, bad, ScreenRect{-100, -100, 100, 100}, 3, 2);
    // Columns 6 and 7 lie past the real width but inside a claimed width of 0xFFFF. The answers
    // don't matter here, only that the calls return.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 8; ++x) (void)GetArtPixel(bad, x, y);
    ExpectGuardsUntouched();
    // A skip or a width doesn't change how many bytes the record claims, so no verdict is asserted
    // for these two.
    if (std::string(d.what) != "huge skip" && std::string(d.what) != "width 0xFFFF") {
      EXPECT_FALSE(ValidateArtRecord(b)) << d.what;
    }
  }
  EXPECT_GT(BadRecordReportCount(), 0);
  EXPECT_TRUE(ValidateArtRecord(bytes));
}

// The fixed seed makes the rounds repeatable. The cut may leave anything from no bytes to the full
// record, and positions run from -2 to 9 across and -2 to 5 down, so images cross every edge. Only
// the bands are checked, so the target isn't cleared between rounds.
TEST_F(ArtTest, RandomBytesNeverWriteOutsideTheTarget) {
  std::mt19937 rng(11);
  for (int round = 0; round < 300; ++round) {
    std::vector<uint8_t> b = bytes;
    int flips = 1 + static_cast<int>(rng() % 6);
    for (int i = 0; i < flips; ++i) b[rng() % b.size()] = static_cast<uint8_t>(rng());
    if (rng() % 3 == 0) b.resize(rng() % (b.size() + 1));
    ArtImage a = ReadArtImage(b.data(), b.size());
    DrawArt(SpanCopy, a, static_cast<int>(rng() % 12) - 2, static_cast<int>(rng() % 8) - 2);
    ExpectGuardsUntouched();
  }
}

TEST_F(ArtTest, GetArtLooksUpTheArtFiles) {
  rendertest::FakeDataFiles files;
  files.Put(kArtIndexFile, 0x4005, bytes);
  DataEntry e = GetArt(0x4005);
  ASSERT_TRUE(e.Present());
  EXPECT_EQ(GetArtPixel(ReadArtImage(e), 2, 0), 11);
  EXPECT_FALSE(GetArt(0x4006).Present());
  files.Put(kArtIndexFile, 0, {1, 2, 3});
  // Comparing the pointers shows that the fallback hands out the very entry of art 0, not merely
  // equal bytes.
  EXPECT_EQ(GetArtOrDefault(0x8006).data, GetArt(0).data) << "absent entry: art 0";
  // One byte is enough, as only the size is checked: it tells this entry from the full record at
  // 0x4005 and the three bytes at 0.
  files.Put(kArtIndexFile, 0x0005, {7});
  EXPECT_EQ(GetArtOrDefault(0x8005).size, 1u) << "0x8005 looks up 0x0005";
}

// Three updates pass: the trimmed record, the land art and the removal. Each calls store and
// refresh once, while a refused one calls neither, hence the final counts of 3. Only the two ids
// outside 0 to 65535 bring up a message box; the damaged records are refused without one.
TEST_F(ArtTest, ServerArtUpdatesAreCheckedBeforeTheyAreStored) {
  std::vector<std::pair<uint32_t, size_t>> stored;
  ArtUpdates().store = [&](uint32_t id, uint32_t, std::span<const uint8_t> b) { stored.push_back({id, b.size()}); };
  int refreshed = 0;
  ArtUpdates().refresh = [&](uint32_t) { ++refreshed; };

  // The record's stored length is its first word + 8 + 2 x height; extra bytes are not stored.
  std::vector<uint8_t> record = bytes;
  record.push_back(0xAA);
  EXPECT_TRUE(GraphicManager::UpdateArt(record, 0x4010, 0, 1));
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].second, bytes.size());

  std::vector<uint8_t> shortRecord(bytes.begin(), bytes.end() - 2);
  EXPECT_FALSE(GraphicManager::UpdateArt(shortRecord, 0x4010, 0, 1)) << "first word longer than the record";
  std::vector<uint8_t> lying = bytes;
  // The low byte of the first run's count goes from 2 to 80, which would need 160 bytes of pixels.
  lying[8 + 2 * 3 + 2] = 0x50;  // a run count that reaches past the record
  EXPECT_FALSE(GraphicManager::UpdateArt(lying, 0x4010, 0, 1));
  EXPECT_FALSE(GraphicManager::UpdateArt(std::vector<uint8_t>(100), 0x10, 0, 1)) << "land art is 2048 bytes";
  EXPECT_TRUE(GraphicManager::UpdateArt(std::vector<uint8_t>(2048), 0x10, 0, 1));
  EXPECT_TRUE(GraphicManager::UpdateArt({}, 0x4010, -1, 1));
  EXPECT_EQ(stored.back().second, 0u) << "removal";

  EXPECT_FALSE(GraphicManager::UpdateArt(bytes, 65536, 0, 1));
  EXPECT_FALSE(GraphicManager::UpdateArt(bytes, -1, 0, 1));
  auto boxes = platform::headless::MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Tried to update art less than 0 or greater then 65535.");
  EXPECT_EQ(boxes[0].caption, "damn art bug");
  EXPECT_EQ(stored.size(), 3u);
  EXPECT_EQ(refreshed, 3);
}

}  // namespace
