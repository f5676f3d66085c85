#include "media/movie_idct.h"

#include <cmath>
#include <numbers>

namespace {
// cos((2x + 1) u pi / 16) * C(u) / 2, the one-dimensional basis with its normalisation.
struct Basis {
  double v[8][8];
  Basis() {
    for (int u = 0; u < 8; ++u)
      for (int x = 0; x < 8; ++x) {
        double c = u == 0 ? std::numbers::sqrt2 / 2 : 1.0;
        v[u][x] = c / 2 * std::cos((2 * x + 1) * u * std::numbers::pi / 16);
      }
  }
};
const Basis& TheBasis() {
  static const Basis b;
  return b;
}

// One 8-point pass: in[k * stride] to out[k * outStride].
inline void Aan8(const float* in, int stride, float* out, int outStride) {
  float t0 = in[0], t1 = in[2 * stride], t2 = in[4 * stride], t3 = in[6 * stride];
  float t10 = t0 + t2, t11 = t0 - t2;
  float t13 = t1 + t3, t12 = (t1 - t3) * 1.414213562f - t13;
  t0 = t10 + t13;
  t3 = t10 - t13;
  t1 = t11 + t12;
  t2 = t11 - t12;
  float t4 = in[1 * stride], t5 = in[3 * stride], t6 = in[5 * stride], t7 = in[7 * stride];
  float z13 = t6 + t5, z10 = t6 - t5, z11 = t4 + t7, z12 = t4 - t7;
  t7 = z11 + z13;
  t11 = (z11 - z13) * 1.414213562f;
  float z5 = (z10 + z12) * 1.847759065f;
  t10 = 1.082392200f * z12 - z5;
  t12 = -2.613125930f * z10 + z5;
  t6 = t12 - t7;
  t5 = t11 - t6;
  t4 = t10 + t5;
  out[0] = t0 + t7;
  out[7 * outStride] = t0 - t7;
  out[1 * outStride] = t1 + t6;
  out[6 * outStride] = t1 - t6;
  out[2 * outStride] = t2 + t5;
  out[5 * outStride] = t2 - t5;
  out[4 * outStride] = t3 + t4;
  out[3 * outStride] = t3 - t4;
}
}  // namespace

double MovieAanScale(int k) { return k == 0 ? 1.0 : std::numbers::sqrt2 * std::cos(k * std::numbers::pi / 16); }

void MovieInverseDct(const float* c, int32_t* out) {
  float work[64];
  // Columns first (over the vertical frequencies), results in place.
  for (int col = 0; col < 8; ++col) {
    const float* in = c + col;
    if (in[8] == 0 && in[16] == 0 && in[24] == 0 && in[32] == 0 && in[40] == 0 && in[48] == 0 && in[56] == 0) {
      for (int k = 0; k < 8; ++k) work[k * 8 + col] = in[0];
      continue;
    }
    Aan8(in, 8, work + col, 8);
  }
  // Then each row.
  for (int row = 0; row < 8; ++row) {
    float r[8];
    const float* in = work + row * 8;
    if (in[1] == 0 && in[2] == 0 && in[3] == 0 && in[4] == 0 && in[5] == 0 && in[6] == 0 && in[7] == 0) {
      for (float& v : r) v = in[0];
    } else {
      Aan8(in, 1, r, 1);
    }
    for (int k = 0; k < 8; ++k) out[row * 8 + k] = static_cast<int32_t>(std::lrintf(r[k]));
  }
}

void MovieInverseDctReference(const double* c, double* out) {
  const Basis& b = TheBasis();
  double tmp[64];
  for (int u = 0; u < 8; ++u)
    for (int x = 0; x < 8; ++x) {
      double s = 0;
      for (int v = 0; v < 8; ++v) s += b.v[v][x] * c[u * 8 + v];
      tmp[u * 8 + x] = s;
    }
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      double s = 0;
      for (int u = 0; u < 8; ++u) s += b.v[u][y] * tmp[u * 8 + x];
      out[y * 8 + x] = s;
    }
}

void MovieForwardDctReference(const double* f, double* c) {
  const Basis& b = TheBasis();
  double tmp[64];
  for (int y = 0; y < 8; ++y)
    for (int v = 0; v < 8; ++v) {
      double s = 0;
      for (int x = 0; x < 8; ++x) s += b.v[v][x] * f[y * 8 + x];
      tmp[y * 8 + v] = s;
    }
  for (int u = 0; u < 8; ++u)
    for (int v = 0; v < 8; ++v) {
      double s = 0;
      for (int y = 0; y < 8; ++y) s += b.v[u][y] * tmp[y * 8 + v];
      c[u * 8 + v] = s;
    }
}
