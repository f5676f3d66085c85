// Gump art and raw bitmaps: clipping, the row buffer, damaged entries, the 5-6-5 conversion, the
// pixel test and the frame-bitmap routines.
#include <random>

#include "render/gump_art.h"
#include "tests/render/render_fixture.h"

namespace {
using rendertest::FakeDataFiles;
using rendertest::RenderTest;

// A w x h image whose pixel (x, y) is 1 + x + 1000 * (y % 30) (never 0).
std::vector<uint16_t> Numbered(int w, int h) {
  // The values stay below 0x8000 for the sizes used here. A value names one pixel only while the
  // image is at most 1000 wide and 30 high: (1000, 0) and (0, 1) are both 1001.
  std::vector<uint16_t> p(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p[static_cast<size_t>(y * w + x)] = static_cast<uint16_t>(1 + x + 1000 * (y % 30));
  return p;
}

// gtest builds this fixture anew for each test, so a test puts the entries it needs into files
// before it calls the drawing functions, which take only an entry's number.
class GumpArtTest : public RenderTest {
 protected:
  FakeDataFiles files;
};

TEST_F(GumpArtTest, WideImageAtNegativeXDrawsExactlyTheBufferWidth) {
  files.PutGump(7, 700, 3, Numbered(700, 3));
  const int pitch = 640, rows = 3;
  std::vector<uint16_t> dest(static_cast<size_t>(pitch * rows) + 16, 0);
  // At x -10 the image covers columns -10 to 689, so image columns 10 to 649 land on the 640 of
  // the buffer and both sides are cut.
  DrawGump(SpanCopy, 7, -10, 0, dest.data(), pitch, rows);
  for (int y = 0; y < rows; ++y) {
    EXPECT_EQ(dest[static_cast<size_t>(y * pitch)], 1 + 10 + 1000 * y) << "image column 10 at x 0";
    EXPECT_EQ(dest[static_cast<size_t>(y * pitch + 639)], 1 + 649 + 1000 * y) << "image column 649 at x 639";
  }
  // The 16 spare pixels catch a last row that runs too far; an overrun of an earlier row would
  // land in the row below instead.
  for (size_t i = static_cast<size_t>(pitch * rows); i < dest.size(); ++i) EXPECT_EQ(dest[i], 0);
}

TEST_F(GumpArtTest, SizeOfAbsentEntryIsZero) {
  // Starting from -1 shows that the zeros are written by the call and were not there before.
  int32_t w = -1, h = -1;
  GetGumpSize(99, w, h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  files.PutGump(3, 12, 5, Numbered(12, 5));
  GetGumpSize(3, w, h);
  EXPECT_EQ(w, 12);
  EXPECT_EQ(h, 5);
}

TEST_F(GumpArtTest, PixelTestWalksRunLengths) {
  // Row: a run of 5 of colour C, a run of length 0 (skipped), then 3 of colour D.
  const uint16_t C = 0x1234, D = 0x0042;
  std::vector<uint8_t> b = {4, 0, 0, 0};  // row 0 starts at word 1
  auto word = [&](int16_t n, uint16_t c) {
    // A run is one little-endian word with the length in the upper half and the colour in the
    // lower: word(5, 0x1234) makes 0x00051234, stored as 34 12 05 00.
    uint32_t w = static_cast<uint32_t>(static_cast<uint16_t>(n)) << 16 | c;
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(w >> (8 * i)));
  };
  b = {1, 0, 0, 0};
  word(5, C);
  word(0, 0x7777);
  // A negative length must be skipped like a zero one. If it were added, the position would go
  // from 5 back to 2, D would cover columns 2 to 4, and the test at column 5 would find nothing.
  word(-3, 0x6666);
  word(3, D);
  files.Put(kGumpIndexFile, 4, b, sampledata::GumpExtra(8, 1));
  EXPECT_EQ(GetGumpPixel(4, 0, 0), C);
  EXPECT_EQ(GetGumpPixel(4, 4, 0), C);
  EXPECT_EQ(GetGumpPixel(4, 5, 0), D);
  EXPECT_EQ(GetGumpPixel(4, 7, 0), D);
  // Column 8 is just past the width, row 1 just past the height, and entry 99 was never put; each
  // gives 0.
  EXPECT_EQ(GetGumpPixel(4, 8, 0), 0);
  EXPECT_EQ(GetGumpPixel(4, 0, 1), 0);
  EXPECT_EQ(GetGumpPixel(99, 0, 0), 0);
  SetUse565(true);
  // For 0x1234 the upper ten bits give 0x1220, moved up to 0x2440, and the low five give 0x14, so
  // 0x2454 is expected.
  EXPECT_EQ(GetGumpPixel(4, 0, 0), ((C & 0x7FE0) << 1) | (C & 0x1F));
}

TEST_F(GumpArtTest, With565OnlyPixelsWithAnOpaqueSourceAreConverted) {
  files.PutGump(5, 2, 1, {0x7FFF, 0});
  SetUse565(true);
  uint16_t dest[2] = {0x0000, 0x7FFF};
  DrawGump(SpanCopyTransparent, 5, 0, 0, dest, 2, 1);
  // White becomes 0xFFDF and not 0xFFFF, because the move leaves the added lowest green bit 0.
  EXPECT_EQ(dest[0], 0xFFDF);
  EXPECT_EQ(dest[1], 0x7FFF) << "left as it was";
}

TEST_F(GumpArtTest, ClipRectangleEdges) {
  files.PutGump(6, 4, 3, Numbered(4, 3));
  struct Case {
    ScreenRect clip;
    int rows;
  };
  // Image at (2, 2): rows 2..4.
  for (Case c : std::vector<Case>{{{0, 0, 10, 5}, 3}, {{0, 5, 10, 9}, 0}, {{0, 4, 10, 9}, 1}, {{6, 0, 10, 9}, 0}}) {
    std::vector<uint16_t> dest(100, 0);
    // The image covers columns 2 to 5 and rows 2 to 4. Right and bottom are exclusive: a bottom of
    // 5 keeps all three rows, a top of 4 keeps one, and a top of 5 or a left of 6 keeps none.
    DrawGumpClipped(SpanCopy, 6, c.clip, 2, 2, dest.data(), 10, 10);
    int rows = 0;
    for (int y = 0; y < 10; ++y) rows += dest[static_cast<size_t>(y * 10 + 2)] != 0 || dest[static_cast<size_t>(y * 10 + 5)] != 0;
    EXPECT_EQ(rows, c.rows) << c.clip.top << " " << c.clip.left;
  }
}

TEST_F(GumpArtTest, RunsCrossingTheWidthOrTheRowBufferAreCut) {
  // Rows whose single run is far longer than the image, and an image wider than the row buffer.
  std::vector<uint8_t> b;
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  // The row table takes words 0 and 1, one per row, so the runs of row 0 start at word 2 and those
  // of row 1 at word 3.
  put32(2);
  put32(3);
  put32(0x7FFFu << 16 | 0x0111);  // row 0: 32767 pixels of 0x111 for a 4-pixel-wide image
  put32(0x7FFFu << 16 | 0x0222);  // row 1
  files.Put(kGumpIndexFile, 8, b, sampledata::GumpExtra(4, 2));
  std::vector<uint16_t> dest(64, 0xEEEE);
  DrawGump(SpanCopy, 8, 0, 0, dest.data(), 8, 2);
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(dest[static_cast<size_t>(x)], x < 4 ? 0x0111 : 0xEEEE);
    EXPECT_EQ(dest[static_cast<size_t>(8 + x)], x < 4 ? 0x0222 : 0xEEEE);
  }
  for (size_t i = 16; i < dest.size(); ++i) EXPECT_EQ(dest[i], 0xEEEE);

  files.PutGump(9, 1500, 1, Numbered(1500, 1));
  std::vector<uint16_t> wide(2000, 0xEEEE);
  DrawGump(SpanCopy, 9, 0, 0, wide.data(), 2000, 1);
  // Numbered gives column x of row 0 the value x + 1, so column 1023 holds 1024.
  EXPECT_EQ(wide[1023], 1024);
  EXPECT_EQ(wide[1024], 0xEEEE) << "images wider than the row buffer are cut at 1024 columns";
}

TEST_F(GumpArtTest, DamagedEntriesNeverReadOrWriteOutOfBounds) {
  std::vector<uint8_t> good = sampledata::EncodeGumpArt(16, 8, Numbered(16, 8));
  // The fixed seed gives the same damage on every run, so a failing round can be repeated.
  std::mt19937 rng(5);
  const int pitch = 20, rows = 10, guard = 32;
  for (int round = 0; round < 400; ++round) {
    std::vector<uint8_t> b = good;
    // The limit is drawn again at each pass, which makes one to five changes. This comes before
    // the resize, which may empty the entry and would leave a modulo by zero here.
    for (int i = 0; i < 1 + static_cast<int>(rng() % 5); ++i) b[rng() % b.size()] = static_cast<uint8_t>(rng());
    if (rng() % 3 == 0) b.resize(rng() % (b.size() + 1));
    // One round in four has a random size word, so the claimed size need not fit the data.
    uint32_t extra = rng() % 4 == 0 ? static_cast<uint32_t>(rng()) : sampledata::GumpExtra(16, 8);
    files.Put(kGumpIndexFile, 10, b, extra);
    std::vector<uint16_t> buf(static_cast<size_t>(pitch * rows + 2 * guard), 0xEEEE);
    uint16_t* dest = buf.data() + guard;
    // x runs from -10 to 19 and y from -5 to 14, so the image crosses each edge of the 20 x 10
    // area or misses it altogether.
    int x = static_cast<int>(rng() % 30) - 10, y = static_cast<int>(rng() % 20) - 5;
    DrawGump(SpanCopyTransparent, 10, x, y, dest, pitch, rows);
    DrawGumpClipped(SpanCopy, 10, ScreenRect{2, 2, 15, 9}, x, y, dest, pitch, rows);
    (void)GetGumpPixel(10, static_cast<int>(rng() % 20), static_cast<int>(rng() % 10));
    for (int i = 0; i < guard; ++i) {
      ASSERT_EQ(buf[static_cast<size_t>(i)], 0xEEEE);
      ASSERT_EQ(buf[buf.size() - 1 - static_cast<size_t>(i)], 0xEEEE);
    }
  }
}

TEST_F(GumpArtTest, RowThatEndsEarlyIsTransparentFromThereOn) {
  std::vector<uint8_t> b = {1, 0, 0, 0, 0x11, 0x01, 2, 0};  // one run of 2 pixels, then the entry ends
  files.Put(kGumpIndexFile, 11, b, sampledata::GumpExtra(5, 1));
  uint16_t dest[5] = {9, 9, 9, 9, 9};
  DrawGump(SpanCopyTransparent, 11, 0, 0, dest, 5, 1);
  EXPECT_EQ(dest[0], 0x0111);
  EXPECT_EQ(dest[1], 0x0111);
  EXPECT_EQ(dest[2], 9);
  EXPECT_EQ(dest[4], 9);
}

TEST_F(GumpArtTest, BitmapBlittersClipAtPitchAndHeight) {
  std::vector<uint16_t> src = Numbered(6, 4);
  std::vector<uint16_t> dest(5 * 3 + 8, 0);
  // Columns 2 to 4 take source columns 0 to 2, and rows 1 and 2 take source rows 0 and 1, so the
  // last pixel is 1 + 2 + 1000 = 1003.
  BlitBitmap(SpanCopy, src.data(), 6, 4, 2, 1, dest.data(), 5, 3);
  EXPECT_EQ(dest[1 * 5 + 2], 1);
  EXPECT_EQ(dest[1 * 5 + 4], 3);
  EXPECT_EQ(dest[2 * 5 + 4], 1003);
  for (size_t i = 15; i < dest.size(); ++i) EXPECT_EQ(dest[i], 0);
  std::fill(dest.begin(), dest.end(), 0);
  BlitBitmapClipped(SpanCopy, src.data(), ScreenRect{3, 0, 4, 3}, 6, 4, 2, 0, dest.data(), 5, 3);
  EXPECT_EQ(dest[3], 2) << "first clipped column comes from source column 1";
  EXPECT_EQ(dest[2], 0);
  EXPECT_EQ(dest[4], 0);
}

TEST(FrameBitmapTest, FillRectFillsPairsFromAnEvenColumn) {
  std::vector<uint16_t> px(8 * 8, 0);
  FrameBitmap bm{8, 8, px.data()};
  // The left edge 1 goes down to the even column 0. Columns 0 to 3 are filled, and rows 3 to 5,
  // the bottom row included.
  EXPECT_EQ(FillRect16(1, 3, 4, 5, 0x55, bm), 1);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(px[static_cast<size_t>(y * 8 + x)], (y >= 3 && y <= 5 && x <= 3) ? 0x55 : 0) << x << "," << y;
  std::fill(px.begin(), px.end(), 0);
  FillRect16(6, 6, 30, 30, 0x66, bm);  // reaching past the bitmap
  EXPECT_EQ(px[7 * 8 + 7], 0x66);
  FillRect16(0, 5, 3, 4, 0x77, bm);  // bottom above top: nothing
  EXPECT_EQ(px[0], 0);
}

TEST(FrameBitmapTest, LinesVisitTheSamePixels) {
  std::vector<uint16_t> px(6 * 4, 0);
  FrameBitmap bm{6, 4, px.data()};
  // Both ends are drawn. At x 1 and 3 the exact line lies halfway between two rows, and the upper
  // one is taken.
  DrawLine16(0, 0, 4, 2, 1, bm);
  std::vector<std::pair<int, int>> want = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}};
  int set = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) set += px[static_cast<size_t>(y * 6 + x)] != 0;
  // Together with the five listed pixels, this count proves that no other pixel was set.
  EXPECT_EQ(set, 5);
  for (auto [x, y] : want) EXPECT_EQ(px[static_cast<size_t>(y * 6 + x)], 1) << x << "," << y;

  std::vector<uint16_t> shaded(6 * 4, 0);
  FrameBitmap sb{6, 4, shaded.data()};
  DrawLineShaded16(4, 2, 0, 0, sb);
  EXPECT_EQ(shaded[0], 0x3DEF);
  std::vector<uint16_t> copy(6 * 4, 9);
  FrameBitmap cb{6, 4, copy.data()};
  // The destination comes before the source. This has to run before the lines below colour row 3
  // of bm, since the copy is expected to bring zeros over the nines.
  CopyLine16(0, 3, 5, 3, cb, bm);
  EXPECT_EQ(copy[3 * 6 + 5], 0);
  EXPECT_EQ(copy[2 * 6 + 5], 9);
  // Lines leaving the bitmap stop at its edge.
  DrawLine16(2, 0, 2, 60000, 3, bm);
  DrawLine16(0, 3, 65535, 3, 3, bm);
  EXPECT_EQ(px[3 * 6 + 5], 3);
}

}  // namespace

namespace {
// The gump layer's services draw the gump files into the ring back buffer and present it.
TEST_F(GumpArtTest, GumpServicesDrawIntoTheRingAndPresent) {
  CreateBackBuffer(640, 480);
  BackBuffer& bb = TheBackBuffer();
  // Screen position 100 * 640 + 10 then falls on buffer index 0: columns 0 to 9 of row 100 are the
  // buffer's last pixels and column 10 its first, which is why that row is drawn in two pieces.
  bb.SetRingOffset(bb.Size() - (100 * 640 + 10));  // the seam at row 100, column 10
  files.PutGump(20, 30, 4, Numbered(30, 4));
  gumpsvc::Services& s = gumpsvc::Get();
  int32_t w = 0, h = 0;
  s.gumpSize(20, w, h);
  EXPECT_EQ(w, 30);
  EXPECT_EQ(s.gumpPixel(20, 2, 1), 1 + 2 + 1000);
  ScreenRect rect{0, 98, 40, 102};
  gumpsvc::BackBufferView v = s.backBuffer();
  ASSERT_EQ(v.pixels, bb.pixels.data());
  // Draw piece by piece, as the window manager does.
  for (ScreenRect piece : {ScreenRect{0, 98, 40, 100}, ScreenRect{0, 100, 10, 101}, ScreenRect{10, 100, 40, 101},
                           ScreenRect{0, 101, 40, 102}}) {
    DrawTarget t = bb.TargetFor(piece);
    ASSERT_TRUE(t.Valid());
    s.drawGump(&SpanCopy, 20, rect, 5, 98, t);
  }
  for (int y = 98; y < 102; ++y)
    for (int x = 5; x < 35; ++x)
      ASSERT_EQ(bb.pixels[static_cast<size_t>(bb.PositionOf(y * 640 + x))], 1 + (x - 5) + 1000 * (y - 98));
  s.present(rect);
  EXPECT_EQ(platform::headless::LastPresentedFrame().presentCount, 1);
  gumpsvc::ArtImage art;
  files.PutArt(0x4001, 3, 2, {0, 5, 6, 7, 0, 8});
  ASSERT_TRUE(s.getArt(0x4001, art));
  EXPECT_EQ(art.pixels, (std::vector<uint16_t>{0, 5, 6, 7, 0, 8}));
  EXPECT_FALSE(s.getArt(0x4002, art));
}
}  // namespace
