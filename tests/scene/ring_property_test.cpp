// The ring property: whatever sequence of scrolling, damage and world passes ran, the unrolled back
// buffer equals a full redraw of the same world, pixel for pixel. The world here is a small fake:
// a patterned ground that covers every pixel and a few moving boxes, some drawn translucent.
#include <random>

#include "scene/world_redraw.h"
#include "tests/render/render_fixture.h"

namespace {
using rendertest::RenderTest;

struct Box {
  ScreenRect world;  // in world pixels
  uint16_t colour;
  bool translucent;
};

class FakeWorld {
 public:
  std::vector<Box> boxes;
  // Paints `screen` of the current draw target; `world` is the same rectangle in world pixels.
  void Paint(const ScreenRect& screen, const ScreenRect& world) const {
    const DrawTarget& t = CurrentDrawTarget();
    const int32_t ox = world.left - screen.left, oy = world.top - screen.top;
    std::vector<uint16_t> row(static_cast<size_t>(screen.Width()));
    for (int32_t y = screen.top; y < screen.bottom; ++y) {
      for (int32_t x = screen.left; x < screen.right; ++x) row[static_cast<size_t>(x - screen.left)] = Ground(x + ox, y + oy);
      SpanCopy(t.At(screen.left, y), row.data(), screen.Width());
    }
    for (const Box& b : boxes) {
      ScreenRect s{b.world.left - ox, b.world.top - oy, b.world.right - ox, b.world.bottom - oy};
      ScreenRect c = IntersectRects(s, screen);
      if (c.Empty()) continue;
      std::vector<uint16_t> src(static_cast<size_t>(c.Width()));
      for (int32_t y = c.top; y < c.bottom; ++y) {
        for (int32_t x = c.left; x < c.right; ++x)
          src[static_cast<size_t>(x - c.left)] = static_cast<uint16_t>(b.colour ^ ((x + ox) & 7));
        (b.translucent ? SpanTranslucent : SpanCopy)(t.At(c.left, y), src.data(), c.Width());
      }
    }
  }
  static uint16_t Ground(int32_t wx, int32_t wy) {
    return static_cast<uint16_t>(((wx * 7) ^ (wy * 13) ^ ((wx >> 4) * 31)) & 0x7FFF) | 1;
  }
};

class RingProperty : public RenderTest, public ::testing::WithParamInterface<std::tuple<int, int, bool>> {
 protected:
  FakeWorld world;
  std::mt19937 rng{99};
  int Rnd(int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); }
  ScreenRect ScreenOf(const ScreenRect& w) const {
    const ViewScroll& v = TheViewScroll();
    return {w.left - v.x, w.top - v.y, w.right - v.x, w.bottom - v.y};
  }
  // The screen as a full redraw would paint it.
  std::vector<uint16_t> FullRedraw() const {
    const int sw = GetScreenWidth(), sh = GetScreenHeight();
    std::vector<uint16_t> img(static_cast<size_t>(sw * sh));
    SetDrawTarget(img.data(), sw, sh);
    const ViewScroll& v = TheViewScroll();
    world.Paint({0, 0, sw, sh}, {v.x, v.y, v.x + sw, v.y + sh});
    if (Use565())
      for (uint16_t& p : img) p = Convert555To565(p);
    return img;
  }
  std::vector<uint16_t> UnrolledScreen() const {
    const BackBuffer& bb = TheBackBuffer();
    std::vector<uint16_t> all(static_cast<size_t>(bb.Size()));
    UnrollRing(bb, bb.ringOffset, all.data(), bb.width, false);
    const int sw = GetScreenWidth(), sh = GetScreenHeight();
    std::vector<uint16_t> img(static_cast<size_t>(sw * sh));
    for (int y = 0; y < sh; ++y)
      std::copy_n(all.begin() + static_cast<ptrdiff_t>(y) * bb.width, sw, img.begin() + static_cast<ptrdiff_t>(y) * sw);
    return img;
  }
};

TEST_P(RingProperty, AnySequenceEqualsAFullRedraw) {
  auto [bw, bh, use565] = GetParam();
  SetUse565(use565);
  WorldPass().paintWorldRect = [this](const ScreenRect& s, const ScreenRect& w) { world.Paint(s, w); };
  for (int i = 0; i < 12; ++i) {
    int x = Rnd(-100, 700), y = Rnd(-100, 500);
    world.boxes.push_back({{x, y, x + Rnd(5, 120), y + Rnd(5, 90)}, static_cast<uint16_t>(Rnd(1, 0x7FFF)), i % 3 == 0});
  }
  CreateBackBuffer(bw, bh);
  int checks = 0, scrolls = 0;
  for (int step = 0; step < 600; ++step) {
    int op = Rnd(0, 99);
    if (op < 40) {
      // The player steps: the picture scrolls and the view follows.
      int dx = Rnd(-44, 44), dy = Rnd(-22, 22);
      if (Rnd(0, 19) == 0) dy = Rnd(-500, 500);
      ScrollView(dx, dy);
      TheViewScroll().x -= dx;
      TheViewScroll().y -= dy;
      ++scrolls;
    } else if (op < 70) {
      // A box moves: its old and new screen rectangles are damaged.
      Box& b = world.boxes[static_cast<size_t>(Rnd(0, static_cast<int>(world.boxes.size()) - 1))];
      DirtyRect(ScreenOf(b.world));
      int dx = Rnd(-30, 30), dy = Rnd(-30, 30);
      b.world = {b.world.left + dx, b.world.top + dy, b.world.right + dx, b.world.bottom + dy};
      DirtyRect(ScreenOf(b.world));
    } else if (op < 72) {
      InvalidateScreen();
    } else {
      RedrawWorld();
      ASSERT_EQ(UnrolledScreen(), FullRedraw()) << "step " << step << " ring " << TheBackBuffer().ringOffset;
      ++checks;
    }
  }
  EXPECT_GT(checks, 50);
  EXPECT_GT(scrolls, 100);
}

INSTANTIATE_TEST_SUITE_P(Buffers, RingProperty,
                         ::testing::Values(std::tuple{640, 480, false}, std::tuple{640, 480, true},
                                           std::tuple{700, 530, false}));

}  // namespace
