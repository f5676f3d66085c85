// Presenting in the real SDL window on a private Xvfb: the frame read back from the
// window equals the back buffer unrolled and in 5-6-5. Skipped without a display.
#include <cstdlib>

#include "platform/backend.h"
#include "platform/present.h"
#include "platform/window.h"
#include "tests/render/real_window.h"
#include "tests/render/render_fixture.h"

namespace {
using rendertest::RenderTest;

class RealWindowPresent : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    std::string skip;
    if (!window_.Start(skip)) GTEST_SKIP() << skip;
  }
  void TearDown() override {
    window_.Stop();
    RenderTest::TearDown();
  }
  rendertest::RealWindowSession window_;
};

TEST_F(RealWindowPresent, ReadBackEqualsTheBackBuffer) {
  ASSERT_TRUE(platform::CreateWindow("Kestra Online", 640, 480));
  for (bool use565 : {false, true}) {
    SetUse565(use565);
    CreateBackBuffer(640, 480);
    BackBuffer& bb = TheBackBuffer();
    for (size_t i = 0; i < bb.pixels.size(); ++i)
      bb.pixels[i] = static_cast<uint16_t>(((i % 640) * 37 + (i / 640) * 11) & 0x7FFF);
    bb.SetRingOffset(640 * 123 + 77);
    PresentBackBuffer();
    std::vector<uint16_t> shown;
    int w = 0, h = 0;
    ASSERT_TRUE(platform::ReadBackPresentedFrame(shown, w, h));
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    std::vector<uint16_t> want(640 * 480);
    UnrollRing(bb, bb.ringOffset, want.data(), 640, !use565);
    int wrong = 0;
    for (size_t i = 0; i < want.size(); ++i) wrong += shown[i] != want[i];
    EXPECT_EQ(wrong, 0) << "use565 " << use565 << ", first pixel " << std::hex << shown[0] << " wanted " << want[0];
  }
}

}  // namespace
