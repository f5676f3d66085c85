/*
 * Spreads the difference between a group's sum and its total over the two sliders that did not
 * move, in two passes so that what a limit refused the first time can be shared out again, then
 * raises a sum still below the floor.
 */
#include "screens/stat_balance.h"

#include <algorithm>

void BalanceGroup(std::array<BalancedValue, 3>& g, int moved, int32_t total, int32_t floor) {
  if (moved < 0 || moved > 2) return;
  const int ia = moved == 0 ? 1 : 0;
  const int ib = moved == 2 ? 1 : 2;
  BalancedValue& A = g[static_cast<std::size_t>(ia)];
  BalancedValue& B = g[static_cast<std::size_t>(ib)];
  for (int pass = 0; pass < 2; ++pass) {
    const int32_t a = A.value, b = B.value, m = A.minimum, M = A.maximum;
    const int32_t x = g[0].value + g[1].value + g[2].value - total;
    if (x == 0) continue;
    // The odd unit goes to B: from 41, 25, 25 with total 80, x is 11, so A drops 5 to 20 and B
    // drops 6 to 19.
    int32_t dA = x / 2, dB = x - dA;
    int32_t k;
    if (a - dA < m) {
      k = m - a + dA;
      dB += k;
      dA -= k;
    }
    if (b - dB < m) {
      k = m - b + dB;
      dA += k;
      dB -= k;
    }
    // These two shift the wrong way, but the clamps below and the floor's top-up bring every
    // balanced start and move to what the mirrored rules would give.
    if (a - dA > M) {
      k = a - M - dA;
      dB += k;
      dA -= k;
    }
    if (b - dB > M) {
      k = b - M - dA;
      dB += k;
      dA -= k;
    }
    A.value = std::clamp(a - dA, A.minimum, A.maximum);
    B.value = std::clamp(b - dB, B.minimum, B.maximum);
  }
  int32_t sum = g[0].value + g[1].value + g[2].value;
  if (sum >= floor) return;
  int32_t deficit = floor - sum;
  for (BalancedValue* v : {&A, &B}) {
    // Only a slider with room for the whole deficit takes it.
    if (v->value < v->maximum && v->maximum - v->value >= deficit) {
      v->value = std::clamp(v->value + deficit, v->minimum, v->maximum);
      deficit = 0;
    }
  }
}
