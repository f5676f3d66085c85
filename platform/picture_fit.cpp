#include "platform/picture_fit.h"

#include <cstdint>

namespace platform {
namespace {

// floor(a / b) for b > 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

PictureFit FitPicture(int pw, int ph, int ow, int oh) {
  if (pw <= 0 || ph <= 0 || ow <= 0 || oh <= 0) return {0, 0, ow, oh};
  PictureFit f;
  // The output is wider than the picture's shape: bars left and right; else above and below.
  if (int64_t{ow} * ph > int64_t{oh} * pw) {
    f.height = oh;
    f.width = static_cast<int>(int64_t{oh} * pw / ph);
  } else {
    f.width = ow;
    f.height = static_cast<int>(int64_t{ow} * ph / pw);
  }
  f.x = (ow - f.width) / 2;
  f.y = (oh - f.height) / 2;
  return f;
}

void OutputToPicture(const PictureFit& fit, int pw, int ph, int& x, int& y) {
  if (fit.width <= 0 || fit.height <= 0) return;
  x = static_cast<int>(FloorDiv(int64_t{x - fit.x} * pw, fit.width));
  y = static_cast<int>(FloorDiv(int64_t{y - fit.y} * ph, fit.height));
}

}  // namespace platform
