// A picture fitted onto a larger output at its own shape, and output points mapped back into it:
// the bars fall on the sides the picture does not reach, and a point on a bar lies outside.
#include <gtest/gtest.h>

#include "platform/picture_fit.h"

namespace {

TEST(PictureFitTest, AsLargeAsItFitsKeepingItsShapeCentred) {
  struct Case {
    const char* what;
    int pw, ph, ow, oh;
    platform::PictureFit want;
  };
  const Case cases[] = {
      {"640 x 480 on 1280 x 1024: bars above and below", 640, 480, 1280, 1024, {0, 32, 1280, 960}},
      {"640 x 480 on 1920 x 1080: bars left and right", 640, 480, 1920, 1080, {240, 0, 1440, 1080}},
      {"800 x 600 on 1366 x 768: rounded down, centred", 800, 600, 1366, 768, {171, 0, 1024, 768}},
      {"the same size: the whole output", 640, 480, 640, 480, {0, 0, 640, 480}},
      {"twice the size exactly", 640, 480, 1280, 960, {0, 0, 1280, 960}},
      {"no picture: the whole output", 0, 480, 1280, 1024, {0, 0, 1280, 1024}},
  };
  for (const Case& c : cases) {
    const platform::PictureFit f = platform::FitPicture(c.pw, c.ph, c.ow, c.oh);
    EXPECT_EQ(f.x, c.want.x) << c.what;
    EXPECT_EQ(f.y, c.want.y) << c.what;
    EXPECT_EQ(f.width, c.want.width) << c.what;
    EXPECT_EQ(f.height, c.want.height) << c.what;
  }
}

TEST(PictureFitTest, OutputPointsLandWhereThePictureShowsThem) {
  const platform::PictureFit fit = platform::FitPicture(640, 480, 1280, 1024);  // {0, 32, 1280, 960}
  struct Case {
    int x, y, wantX, wantY;
  };
  const Case cases[] = {
      {0, 32, 0, 0},        // the picture's corner
      {1279, 991, 639, 479}, // its last pixel
      {641, 513, 320, 240},  // the middle
      {1, 33, 0, 0},         // a screen pixel inside the first picture pixel
      {100, 10, 50, -11},    // on the top bar: above the picture
      {100, 1000, 50, 484},  // on the bottom bar: below it
  };
  for (const Case& c : cases) {
    int x = c.x, y = c.y;
    platform::OutputToPicture(fit, 640, 480, x, y);
    EXPECT_EQ(x, c.wantX) << c.x << ", " << c.y;
    EXPECT_EQ(y, c.wantY) << c.x << ", " << c.y;
  }
}

}  // namespace
