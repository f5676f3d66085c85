#pragma once
// The 8 x 8 inverse DCT of the transform codecs: the Arai-Agui-Nakajima factorisation over rows,
// then over columns. Its input coefficients carry the factorisation's scale factors already (the
// dequantisation tables fold them in: MovieAanScale), so the output is the plain inverse
// transform, rounded to integers. A row or column whose AC values are all 0 takes a shortcut.
#include <cstdint>

// s(0) = 1, s(k) = sqrt(2) * cos(k * pi / 16): what coefficient (u, v) is multiplied by, times 1/8.
double MovieAanScale(int k);

// Coefficients in natural order (vertical frequency * 8 + horizontal), each already multiplied by
// MovieAanScale(u) * MovieAanScale(v) / 8; out receives 64 values, row by row.
void MovieInverseDct(const float* coefficients, int32_t* out);
// The same for coefficients stored transposed (horizontal frequency * 8 + vertical), as the codecs
// place them: one transposition less.
void MovieInverseDctOfTransposed(const float* transposed, int32_t* out);

// The reference: the inverse DCT of unscaled coefficients in double precision, straight from its
// definition (tests and benchmarks measure the fast one against it).
void MovieInverseDctReference(const double* coefficients, double* out);
// The forward DCT matching it (the encoders of the sample installation).
void MovieForwardDctReference(const double* samples, double* coefficients);
