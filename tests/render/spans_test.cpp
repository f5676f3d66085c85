// Every span against a one-line reference of its per-pixel rule, over a fixed set of pixel pairs,
// directly (5-5-5) and through the gump-art blitter with "use565" on.
#include <functional>
#include <random>

#include "render/gump_art.h"
#include "render/hue_table.h"
#include "render/pixel_tables.h"
#include "tests/render/render_fixture.h"

namespace {
using rendertest::RenderTest;

// Compares the span functions with small reference formulas over a fixed set of destination and
// source pixels. Cases pairs each span with its rule and Pairs supplies the input; the
// table-driven tests run one through the other, directly or through the gump blitter. The spans
// and the references both read the current hue, blend table and censor colour, which the fixture
// sets after the base reset. The remaining tests pin literal values and the edges of hue indices,
// blend levels and counts.
constexpr int kHue = 5;
// Looked up at each call, so it follows the table's present content. With the test hues, entry c
// of hue 5 is 0x1800 | c.
const uint16_t* H() { return g_HueTable[kHue].colors.data(); }
// The mask drops bit 15: 0xFC00 >> 10 is 63, but the channel is 31.
int R(uint16_t s) { return (s >> 10) & 31; }
int G(uint16_t s) { return (s >> 5) & 31; }
int B(uint16_t s) { return s & 31; }
// Zero counts as grey. A pixel with bit 15 set does not, even when its channels are equal, as in
// 0xFFFF.
bool Grey(uint16_t s) { return s < 0x8000 && R(s) == G(s) && G(s) == B(s); }
uint16_t Rgb(int r, int g, int b) { return static_cast<uint16_t>(r << 10 | g << 5 | b); }
// A quarter of d and three quarters of s. The masks clear the low bits that the halvings would
// push into the neighbouring channel: two bits where a value is halved twice, one where it is
// halved once. The final | 1 keeps the result from being 0. For d = 0, s = 0x7FFF: 0x39CE + 0x7BDE
// = 0xB5AC, halved 0x5AD6, then 0x5AD7.
uint16_t B75(uint16_t d, uint16_t s) { return ((((d & 0x739C) + (s & 0x739C)) >> 1) + (s & 0x7BDE)) >> 1 | 1; }
uint16_t Tbl(uint16_t d, uint16_t s) {
  const uint16_t* t = CurrentBlendTable;
  // Tables are 32 x 32 with the destination channel choosing the row, so swapping d and s would
  // give wrong results for levels that are not symmetric, such as 6 and 7.
  return Rgb(t[R(d) * 32 + R(s)], t[G(d) * 32 + G(s)], t[B(d) * 32 + B(s)]);
}

struct SpanCase {
  const char* name;
  SpanFunc span;
  // Takes the destination as it was before the span ran and returns the expected 5-5-5 pixel.
  std::function<uint16_t(uint16_t d, uint16_t s)> ref;
};

// The Transparent and Translucent forms keep d where s is 0; the others treat 0 as an ordinary
// pixel, so SpanHue turns it into the hue's colour 0.
std::vector<SpanCase> Cases() {
  return {
      {"SpanCopy", SpanCopy, [](uint16_t, uint16_t s) { return s; }},
      {"SpanCopyTransparent", SpanCopyTransparent, [](uint16_t d, uint16_t s) { return s ? s : d; }},
      {"SpanHue", SpanHue, [](uint16_t, uint16_t s) { return H()[R(s)]; }},
      {"SpanHueTransparent", SpanHueTransparent, [](uint16_t d, uint16_t s) { return s ? H()[R(s)] : d; }},
      {"SpanPartialHue", SpanPartialHue, [](uint16_t, uint16_t s) { return Grey(s) ? H()[R(s)] : s; }},
      {"SpanPartialHueTransparent", SpanPartialHueTransparent,
       [](uint16_t d, uint16_t s) { return s ? (Grey(s) ? H()[R(s)] : s) : d; }},
      {"SpanTranslucent", SpanTranslucent,
       [](uint16_t d, uint16_t s) { return s ? static_cast<uint16_t>((((d & 0x7BDE) + (s & 0x7BDE)) >> 1) | 1) : d; }},
      {"SpanBlend75", SpanBlend75, [](uint16_t d, uint16_t s) { return B75(d, s); }},
      {"SpanBlend25", SpanBlend25,
       [](uint16_t d, uint16_t s) { return ((((s & 0x739C) + (d & 0x739C)) >> 1) + (d & 0x7BDE)) >> 1 | 1; }},
      {"SpanBlend75Transparent", SpanBlend75Transparent, [](uint16_t d, uint16_t s) { return s ? B75(d, s) : d; }},
      {"SpanHueTranslucent", SpanHueTranslucent,
       [](uint16_t d, uint16_t s) {
         const uint16_t h = H()[R(s)];
         return s ? static_cast<uint16_t>((((d & 0x7BDE) + (h & 0x7BDE)) >> 1) | 1) : d;
       }},
      {"SpanHueBlend75", SpanHueBlend75, [](uint16_t d, uint16_t s) { return B75(d, H()[R(s)]); }},
      {"SpanHueBlend75Transparent", SpanHueBlend75Transparent,
       [](uint16_t d, uint16_t s) { return s ? B75(d, H()[R(s)]) : d; }},
      {"SpanPartialHueBlend75", SpanPartialHueBlend75,
       [](uint16_t d, uint16_t s) { return Grey(s) ? B75(d, H()[R(s)]) : s; }},
      {"SpanPartialHueBlend75Transparent", SpanPartialHueBlend75Transparent,
       [](uint16_t d, uint16_t s) { return s ? (Grey(s) ? B75(d, H()[R(s)]) : s) : d; }},
      {"SpanHueByGreen", SpanHueByGreen, [](uint16_t, uint16_t s) { return H()[G(s)]; }},
      {"SpanHueByGreenBlendTable", SpanHueByGreenBlendTable, [](uint16_t d, uint16_t s) { return Tbl(d, H()[G(s)]); }},
      {"SpanBlendTable", SpanBlendTable, [](uint16_t d, uint16_t s) { return Tbl(d, s); }},
      {"SpanCensorBlood", SpanCensorBlood,
       [](uint16_t, uint16_t s) {
         int r = R(s);
         // Only a pixel whose red exceeds green and blue together is recoloured. With the
         // fixture's colour (4, 30, 12), the pixel (10, 5, 4) has 10 > 9 and becomes 11/32 of it:
         // (1, 10, 4).
         if (r <= G(s) + B(s)) return s;
         uint16_t c = CensoredBloodColor();
         return Rgb(R(c) * (r + 1) / 32, G(c) * (r + 1) / 32, B(c) * (r + 1) / 32);
       }},
  };
}

// Pixel pairs: zeros, greys, the extremes, red-dominant pixels, bit 15 set, and random ones.
std::vector<std::pair<uint16_t, uint16_t>> Pairs() {
  std::vector<uint16_t> v = {0, 0x7FFF, 0x7C00, 0x03E0, 0x001F, 0x4210, 0x0421, 0x2945, 0x8000, 0xFFFF, 0x9CE7,
                             Rgb(10, 5, 4), Rgb(9, 5, 4), Rgb(31, 0, 0), Rgb(20, 3, 2)};
  // The standard fixes this generator's sequence for a given seed, so a failing pair comes up
  // again on the next run.
  std::mt19937 rng(7);
  for (int i = 0; i < 40; ++i) v.push_back(static_cast<uint16_t>(rng()));
  std::vector<std::pair<uint16_t, uint16_t>> p;
  // Crosses the 55 values with themselves, giving 3025 pairs, so each destination also meets a
  // zero source.
  for (uint16_t d : v)
    for (uint16_t s : v) p.push_back({d, s});
  return p;
}

class SpanTable : public RenderTest {
 protected:
  void SetUp() override {
    // Must come first: the base set-up puts the hue index, blend table and censor colour back to
    // their defaults.
    RenderTest::SetUp();
    rendertest::FillTestHues();
    CurrentHueIndex = kHue;
    SelectBlendTable(3);
    Config().censoredBloodColor = Rgb(4, 30, 12);
  }
};

TEST_F(SpanTable, EverySpanMatchesItsRuleIn555) {
  auto pairs = Pairs();
  std::vector<uint16_t> dst(pairs.size()), src(pairs.size());
  for (const SpanCase& c : Cases()) {
    // Refilled for each case, because the span before it overwrote dst.
    for (size_t i = 0; i < pairs.size(); ++i) std::tie(dst[i], src[i]) = pairs[i];
    // One call over the whole row, so loops that mishandle neighbours or counts show up too.
    c.span(dst.data(), src.data(), static_cast<int>(dst.size()));
    for (size_t i = 0; i < pairs.size(); ++i)
      ASSERT_EQ(dst[i], c.ref(pairs[i].first, pairs[i].second))
          << c.name << " d=" << std::hex << pairs[i].first << " s=" << pairs[i].second;
  }
}

TEST_F(SpanTable, EverySpanMatchesItsRuleThroughTheGumpBlitterWith565) {
  SetUse565(true);
  auto pairs = Pairs();
  // Rows of 55 pixels (the row buffer holds 1024).
  const int w = 55, h = static_cast<int>(pairs.size()) / w;
  // Holds because there are 55 x 55 pairs. One more value in Pairs would give 3136, which is no
  // multiple of 55, and the rows would lose pixels.
  ASSERT_EQ(static_cast<size_t>(w * h), pairs.size());
  std::vector<uint16_t> src(pairs.size());
  for (size_t i = 0; i < pairs.size(); ++i) src[i] = pairs[i].second;
  // Made after SetUp, so its lookup replaces the one the wiring installed; its destructor puts the
  // block cache back.
  rendertest::FakeDataFiles files;
  files.PutGump(1, w, h, src);
  for (const SpanCase& c : Cases()) {
    std::vector<uint16_t> dst(pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) dst[i] = pairs[i].first;
    DrawGump(c.span, 1, 0, 0, dst.data(), w, h);
    for (size_t i = 0; i < pairs.size(); ++i) {
      auto [d, s] = pairs[i];
      uint16_t want = c.ref(d, s);
      // Red and green move up one bit, blue stays, and the cast drops bit 15: 0x7FFF becomes
      // 0xFFDF. Where the source is 0 the span's result is expected unconverted, even for spans
      // that write such pixels.
      if (s) want = static_cast<uint16_t>(((want & 0xFFE0) << 1) | (want & 0x1F));
      ASSERT_EQ(dst[i], want) << c.name << " d=" << std::hex << d << " s=" << s;
    }
  }
}

TEST_F(SpanTable, SpansReadTheSameConstantsWith565On) {
  auto pairs = Pairs();
  for (const SpanCase& c : Cases()) {
    std::vector<uint16_t> a(pairs.size()), b(pairs.size()), src(pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) std::tie(a[i], src[i]) = pairs[i];
    // Both runs start from the same destination pixels. Equal results show that the conversion to
    // 5-6-5 belongs to the blitter and not to the spans.
    b = a;
    SetUse565(false);
    c.span(a.data(), src.data(), static_cast<int>(a.size()));
    SetUse565(true);
    c.span(b.data(), src.data(), static_cast<int>(b.size()));
    EXPECT_EQ(a, b) << c.name;
  }
}

TEST_F(SpanTable, KnownValues) {
  // d and s are the lambda's own copies and serve as rows of one pixel.
  auto one = [](SpanFunc f, uint16_t d, uint16_t s) {
    f(&d, &s, 1);
    return d;
  };
  EXPECT_EQ(one(SpanTranslucent, 0, 0x7FFF), 0x3DEF);
  EXPECT_EQ(one(SpanTranslucent, 0x1234, 0), 0x1234);
  EXPECT_EQ(one(SpanBlend75, 0, 0x7FFF), 0x5AD7);
  EXPECT_EQ(one(SpanBlend25, 0, 0x7FFF), 0x1CE7);
  Config().censoredBloodColor = 0x3E0;
  EXPECT_EQ(one(SpanCensorBlood, 0, 0x7C00), 0x3E0);                 // factor 32/32
  EXPECT_EQ(one(SpanCensorBlood, 0, Rgb(10, 5, 4)), Rgb(0, 31 * 11 / 32, 0));  // factor 11/32
  EXPECT_EQ(one(SpanCensorBlood, 0, Rgb(9, 5, 4)), Rgb(9, 5, 4));    // not red enough: copied
  EXPECT_EQ(one(SpanPartialHue, 0, 0), H()[0]);                     // 0 is grey
}

TEST_F(SpanTable, HueIndexOutsideTheTableDrawsNoHue) {
  const uint16_t src[3] = {0, 0x7C00, 0x4210};
  // Just past the end, further past it, and negative: each must leave colours as they are and not
  // index the table.
  for (int32_t index : {kHueCount, kHueCount + 7, -1, INT32_MIN}) {
    CurrentHueIndex = index;
    uint16_t dst[3] = {9, 9, 9};
    SpanHue(dst, src, 3);
    EXPECT_EQ(dst[0], 0);
    EXPECT_EQ(dst[1], 0x7C00);
    uint16_t t[3] = {9, 9, 9};
    SpanHueTransparent(t, src, 3);
    EXPECT_EQ(t[0], 9) << "transparent pixels still skipped";
    EXPECT_EQ(t[2], 0x4210);
    uint16_t f[3] = {9, 9, 9};
    // This span takes the hue as an argument, where the others read CurrentHueIndex.
    SpanFontPartialHue(f, src, 3, index);
    EXPECT_EQ(f[2], 0x4210);
  }
  // The last valid index still hues, which pins the limit from the inside.
  CurrentHueIndex = kHueCount - 1;
  uint16_t dst = 0, s = 0x7C00;
  SpanHue(&dst, &s, 1);
  EXPECT_EQ(dst, g_HueTable[kHueCount - 1].colors[31]);
}

TEST_F(SpanTable, PixelsWithBit15PickAHueColourInsideTheEntry) {
  // 0xFC00 shifted right by 10 is 63; the colour index is its 5-bit channel, 31.
  uint16_t s = 0xFC00, d = 0;
  SpanHue(&d, &s, 1);
  EXPECT_EQ(d, H()[31]);
}

TEST_F(SpanTable, FontPartialHueHuesGreysAndKeepsColours) {
  const uint16_t src[4] = {0, 0x4210, 0x7C00, 0x7FFF};
  uint16_t dst[4] = {7, 7, 7, 7};
  SpanFontPartialHue(dst, src, 4, kHue);
  EXPECT_EQ(dst[0], 7);
  EXPECT_EQ(dst[1], H()[16]);
  EXPECT_EQ(dst[2], 0x7C00);
  EXPECT_EQ(dst[3], H()[31]);
}

TEST_F(SpanTable, BlendLevelsSelectTheirTables) {
  struct Level {
    int level;
    bool opaque;
    int table;  // blend level whose table becomes current
  };
  for (Level l : std::vector<Level>{{0, true, -1}, {1, false, 1}, {7, false, 7}, {8, false, 1}, {12, false, 1},
                                    {15, false, 1}, {16, true, -1}, {18, false, 2}}) {
    // A known start, so that levels expected to leave the table alone (0 and 16) can be told from
    // ones that select another. In these rows 18 acts as 2, and 8, 12 and 15 fall back to table 1.
    SelectBlendTable(4);
    EXPECT_EQ(IsOpaqueBlend(l.level), l.opaque) << l.level;
    SelectBlendTable(l.level);
    const uint16_t* want = l.table < 0 ? BlendTables[3] : BlendTables[l.table - 1];
    EXPECT_EQ(CurrentBlendTable, want) << l.level;
  }
}

TEST_F(SpanTable, CountsOfZeroWriteNothing) {
  // The source is not 0, so the transparent spans would write too if they ran a pixel.
  uint16_t dst = 0xABC, src = 0x7FFF;
  for (const SpanCase& c : Cases()) {
    c.span(&dst, &src, 0);
    EXPECT_EQ(dst, 0xABC) << c.name;
  }
}

}  // namespace
