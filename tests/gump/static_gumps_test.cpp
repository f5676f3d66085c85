// Static pictures: a dumb gump never takes the mouse and blends or copies its picture; a sign is
// dragged by its picture and closed by a right-button release.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gump/static_gumps.h"
#include "gump_harness.h"

namespace {

using gumptest::GumpTest;
using gumptest::Harness;

class StaticGumpTest : public GumpTest {};

TEST_F(StaticGumpTest, ADumbGumpIsDrawnButNeverHit) {
  std::vector<uint16_t> px(10 * 10, 0x7C00);
  auto* d = new CDumbGump(50, 50, nullptr, 10, 10, 0, px.data(), -1);
  d->AddGump(nullptr);
  EXPECT_EQ(CGumpManager::GetGumpAt(55, 55), nullptr);
  Harness::Frame();
  EXPECT_EQ(Harness::Presented(55, 55), 0x7C00);
  d->blend = 1;
  gumpsvc::BackBufferView v = gumpsvc::Get().backBuffer();
  for (int i = 0; i < 640 * 480; ++i) v.pixels[i] = 0x001F;
  Harness::Frame();
  EXPECT_EQ(Harness::Presented(55, 55), ((0x7C00 & 0x7BDE) + (0x001F & 0x7BDE)) >> 1 | 1);
}

// In its static-art mode a dumb gump draws the runs of the art; what lies between them (the
// pixels no run covers) shows what is behind.
TEST_F(StaticGumpTest, AStaticPictureLeavesTheGapsBetweenItsRunsTransparent) {
  constexpr uint16_t kBehind = 0x001F, kRed = 0x7C00, kGreen = 0x03E0;
  struct Case {
    const char* what;
    std::vector<uint16_t> row;  // one row of the art, 0 where no run covers
  } cases[] = {
      {"a gap between two runs", {kRed, 0, 0, kGreen}},
      {"a gap before the first run", {0, kRed, kRed, kRed}},
      {"a gap after the last run", {kGreen, kGreen, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gumptest::PutArt(0x4000 + 7, 4, 1, c.row);
    auto* d = new CDumbGump(50, 50, nullptr, 4, 1, 0x4000 + 7, nullptr, -1);
    d->drawStaticArt = 1;
    d->AddGump(nullptr);
    gumpsvc::BackBufferView v = gumpsvc::Get().backBuffer();
    std::fill_n(v.pixels, static_cast<std::size_t>(v.width) * v.height, kBehind);
    Harness::Frame();
    for (int i = 0; i < 4; ++i) {
      const uint16_t art = c.row[static_cast<std::size_t>(i)];
      EXPECT_EQ(Harness::Presented(50 + i, 50), art ? art : kBehind) << i;
    }
    delete d;
  }
}

TEST_F(StaticGumpTest, ASignIsDraggedByItsPictureAndClosedByARightRelease) {
  Harness::SolidArt(9, 60, 40, 0x3333);
  auto* sign = new CSignGump(100, 100, 9, 0, "Shop", nullptr);
  sign->AddGump(nullptr);
  EXPECT_EQ(sign->width, 60);
  h.Move(110, 110);
  h.Press(110, 110);
  h.Move(150, 130);
  h.Tick();
  EXPECT_EQ(sign->x, 140);
  EXPECT_EQ(sign->y, 120);
  h.Release(150, 130);
  EXPECT_EQ(MouseManager::Capture(), nullptr);
  h.RPress(150, 130);
  h.RRelease(150, 130);
  EXPECT_EQ(CGumpManager::Head(), nullptr);
  EXPECT_EQ(MouseManager::Capture(), nullptr);
}

}  // namespace
