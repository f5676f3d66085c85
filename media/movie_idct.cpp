#include "media/movie_idct.h"

#include <cmath>
#include <cstring>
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

// Four floats processed together (the compiler's vector extension: SSE on x86-64).
typedef float Float4 __attribute__((vector_size(16)));
typedef int32_t Int4 __attribute__((vector_size(16)));

inline Float4 Load4(const float* p) {
  Float4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void Store4(float* p, Float4 v) { std::memcpy(p, &v, sizeof v); }

// The 8-point transform of eight columns at once, four at a time: column c is in[k * 8 + c],
// k = 0..7, and its result goes to out[k * 8 + c].
inline void AanColumns(const float* in, float* out) {
  for (int c = 0; c < 8; c += 4) {
    Float4 t0 = Load4(in + c), t1 = Load4(in + 16 + c), t2 = Load4(in + 32 + c), t3 = Load4(in + 48 + c);
    Float4 t10 = t0 + t2, t11 = t0 - t2;
    Float4 t13 = t1 + t3, t12 = (t1 - t3) * 1.414213562f - t13;
    t0 = t10 + t13;
    t3 = t10 - t13;
    t1 = t11 + t12;
    t2 = t11 - t12;
    Float4 t4 = Load4(in + 8 + c), t5 = Load4(in + 24 + c), t6 = Load4(in + 40 + c), t7 = Load4(in + 56 + c);
    Float4 z13 = t6 + t5, z10 = t6 - t5, z11 = t4 + t7, z12 = t4 - t7;
    t7 = z11 + z13;
    t11 = (z11 - z13) * 1.414213562f;
    Float4 z5 = (z10 + z12) * 1.847759065f;
    t10 = 1.082392200f * z12 - z5;
    t12 = -2.613125930f * z10 + z5;
    t6 = t12 - t7;
    t5 = t11 - t6;
    t4 = t10 + t5;
    Store4(out + c, t0 + t7);
    Store4(out + 56 + c, t0 - t7);
    Store4(out + 8 + c, t1 + t6);
    Store4(out + 48 + c, t1 - t6);
    Store4(out + 16 + c, t2 + t5);
    Store4(out + 40 + c, t2 - t5);
    Store4(out + 32 + c, t3 + t4);
    Store4(out + 24 + c, t3 - t4);
  }
}

inline void Transpose(const float* in, float* out) {
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) out[c * 8 + r] = in[r * 8 + c];
}
}  // namespace

double MovieAanScale(int k) { return k == 0 ? 1.0 : std::numbers::sqrt2 * std::cos(k * std::numbers::pi / 16); }

void MovieInverseDctOfTransposed(const float* t, int32_t* out) {
  // The columns of the transposed coefficients are the rows of the block: the first pass
  // transforms them, the transposed result has its columns left to do, and the second pass leaves
  // the block in natural order. A row or column of zero AC values comes out as its DC, exactly.
  float a[64], b[64];
  AanColumns(t, a);
  Transpose(a, b);
  AanColumns(b, a);
  // Rounded to the nearest integer four at a time by the float's own rounding (adding 1.5 * 2^23
  // leaves the integer in the low mantissa bits; exact for |v| < 2^22).
  for (int i = 0; i < 64; i += 4) {
    Float4 v = Load4(a + i) + 12582912.0f;
    Int4 bits;
    std::memcpy(&bits, &v, sizeof bits);
    bits -= 0x4B400000;
    std::memcpy(out + i, &bits, sizeof bits);
  }
}

void MovieInverseDct(const float* c, int32_t* out) {
  float t[64];
  Transpose(c, t);
  MovieInverseDctOfTransposed(t, out);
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
