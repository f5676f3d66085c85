// Night with lamps and a missile in flight presented in the real SDL window under a display (Xvfb
// in CI): the frame read back from the window shows the golden frames of the headless tests (in
// the window's 5-6-5). Skipped without a display.
#include <cstdlib>

#include "tests/render/real_window.h"
#include "render/pixel_format.h"
#include "tests/scene/effects_fixture.h"

namespace {
using effecttest::EffectWorld;

class RealWindowEffects : public EffectWorld {
 protected:
  void SetUp() override {
    EffectWorld::SetUp();
    AddBystanderPlayer();
    std::string skip;
    if (!window_.Start(skip)) GTEST_SKIP() << skip;
    ASSERT_TRUE(platform::CreateWindow("Kestra Online", 640, 480));
  }
  void TearDown() override {
    window_.Stop();
    EffectWorld::TearDown();
  }
  // Presents the back buffer and compares the window's rectangle with the golden frame.
  void ExpectShownAsGolden(const std::string& name, const ScreenRect& r) {
    MarkScreenChanged();
    ASSERT_TRUE(PresentBackBuffer());
    std::vector<uint16_t> shown;
    int w = 0, h = 0;
    ASSERT_TRUE(platform::ReadBackPresentedFrame(shown, w, h));
    ASSERT_EQ(w, 640);
    golden::Image want;
    ASSERT_TRUE(golden::ReadGoldenPng(testenv::SourceDir() + "/tests/scene/golden/" + name + ".png", want));
    ASSERT_EQ(want.width, r.Width());
    int wrong = 0;
    for (int y = 0; y < want.height; ++y)
      for (int x = 0; x < want.width; ++x)
        wrong += shown[static_cast<size_t>((r.top + y) * w + r.left + x)] !=
                 Convert555To565(want.pixels[static_cast<size_t>(y * want.width + x)]);
    EXPECT_EQ(wrong, 0) << name;
  }
  rendertest::RealWindowSession window_;
};

TEST_F(RealWindowEffects, NightWithLampsAndAMissileInFlightShowAsTheirGoldenFrames) {
  DrawNightScene();
  ExpectShownAsGolden("night_lamps", kNightFrame);
  CObjectManager::ResetForTests();
  GlobalLightLevel() = 0;
  const ScreenRect frame = DrawFlightScene();
  ExpectShownAsGolden("effect_in_flight", frame);
}

}  // namespace
