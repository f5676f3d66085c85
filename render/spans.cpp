// The span family. These are the innermost loops of all drawing: one call per visible run, no
// allocation, every bit of state read once per call.
#include "render/vectorize_loops.h"  // first: it applies to every loop below
#include "render/spans.h"

#include <cstring>

#include "core/config.h"

#include "render/hue_table.h"
#include "render/pixel_tables.h"

int32_t CurrentHueIndex = 0;
const uint16_t* CurrentBlendTable = BlendTables[0];
// Bit 15 is masked off so that the result is a plain 5-5-5 colour.
uint16_t CensoredBloodColor() { return static_cast<uint16_t>(Config().censoredBloodColor & 0x7FFF); }

bool IsOpaqueBlend(int level) { return (level & 15) == 0; }

// Only the low four bits count: level 18 acts as 2 and selects BlendTables[1], while level 9
// selects the multiply table BlendTables[0]. The choice stays in force for later spans until
// another call changes it.
void SelectBlendTable(int level) {
  int l = level & 15;
  if (l == 0) return;
  CurrentBlendTable = BlendTables[l >= 8 ? 0 : l - 1];
}

void SpanCopy(uint16_t* __restrict dst, const uint16_t* __restrict src, int count) {
  // A negative count converted to size_t would become an enormous length, so it is stopped here.
  if (count > 0) std::memcpy(dst, src, static_cast<size_t>(count) * 2);
}

namespace {
// The windows' art and frames go through the transparent copy every frame: on processors with
// AVX2 it runs the same loop sixteen pixels a step.
inline void CopyTransparent(uint16_t* __restrict dst, const uint16_t* __restrict src, int count) {
  // A zero pixel writes the old destination value back instead of branching, which lets the loop
  // be vectorised. The destination is therefore read and written over the whole run.
  for (int i = 0; i < count; ++i) {
    uint16_t s = src[i];
    dst[i] = s ? s : dst[i];
  }
}
__attribute__((target("avx2"))) void CopyTransparentAvx2(uint16_t* __restrict dst, const uint16_t* __restrict src,
                                                         int count) {
  CopyTransparent(dst, src, count);
}
// Before this file's own start-up (a span drawn while another file starts) it reads false.
const bool kTransparentCopyAvx2 = __builtin_cpu_supports("avx2");
}  // namespace

void SpanCopyTransparent(uint16_t* __restrict dst, const uint16_t* __restrict src, int count) {
  // Both paths produce the same pixels; the flag decides only the speed.
  if (kTransparentCopyAvx2) return CopyTransparentAvx2(dst, src, count);
  CopyTransparent(dst, src, count);
}

// Source pixels of value 0 are not skipped here: they take the hue's colour 0. Without a valid hue
// the span falls back to its unhued counterpart, as do most of the hue spans below.
void SpanHue(uint16_t* __restrict dst, const uint16_t* __restrict src, int count) {
  const uint16_t* h = HueColors(CurrentHueIndex);
  if (!h) return SpanCopy(dst, src, count);
  for (int i = 0; i < count; ++i) dst[i] = HueOf(h, src[i]);
}

void SpanHueTransparent(uint16_t* __restrict dst, const uint16_t* __restrict src, int count) {
  const uint16_t* h = HueColors(CurrentHueIndex);
  if (!h) return SpanCopyTransparent(dst, src, count);
  // Branch-free: transparent pixels are scattered unpredictably through gump art and glyphs.
  for (int i = 0; i < count; ++i) {
    uint16_t s = src[i], c = HueOf(h, s);
    dst[i] = s ? c : dst[i];
  }
}

// Only grey pixels are recoloured, so 0x4210 (16,16,16) becomes hue colour 16 while a coloured
// pixel is copied. Pixel 0 also passes the grey test and takes hue colour 0.
void SpanPartialHue(uint16_t* __restrict dst, const uint16_t* __restrict src, int count) {
  const uint16_t* h = HueColors(CurrentHueIndex);
  if (!h) return SpanCopy(dst, src, count);
  for (int i = 0; i < count; ++i) {
    uint16_t s = src[i];
    dst[i] = IsGreyPixel(s) ? HueOf(h, s) : s;
  }
}

void SpanPartialHueTransparent(uint16_t* __restrict dst, const uint16_t* __restrict src, int count) {
  const uint16_t* h = HueColors(CurrentHueIndex);
  if (!h) return SpanCopyTransparent(dst, src, count);
  for (int i = 0; i < count; ++i) {
    uint16_t s = src[i], c = IsGreyPixel(s) ? HueOf(h, s) : s;
    // Tests the source pixel, not the hued colour, so a hue entry of 0 is still drawn.
    dst[i] = s ? c : dst[i];
  }
}

void SpanTranslucent(uint16_t* __restrict dst, const uint16_t* __restrict src, int count) {
  for (int i = 0; i < count; ++i) {
    uint16_t s = src[i];
    // Translucent halves both pixels and sets bit 0, so a blended pixel is never 0. White over
    // black gives 0x3DEF, which is 15 in each channel.
    dst[i] = s ? Translucent(dst[i], s) : dst[i];
  }
}

// Weighs the source three quarters and the destination one quarter. White over black gives 28 / 2
// = 14, then (14 + 30) / 2 = 22 per channel, and the forced low bit makes blue 23. Source pixels
// of value 0 are blended too and darken the destination.
void SpanBlend75(uint16_t* __restrict dst, const uint16_t* __restrict src, int count) {
  for (int i = 0; i < count; ++i) dst[i] = Blend75(dst[i], src[i]);
}

// The same sum with the roles exchanged: the destination keeps three quarters of the weight.
void SpanBlend25(uint16_t* __restrict dst, const uint16_t* __restrict src, int count) {
  for (int i = 0; i < count; ++i) dst[i] = Blend25(dst[i], src[i]);
}

void SpanBlend75Transparent(uint16_t* __restrict dst, const uint16_t* __restrict src, int count) {
  for (int i = 0; i < count; ++i) {
    uint16_t s = src[i];
    dst[i] = s ? Blend75(dst[i], s) : dst[i];
  }
}

void SpanHueTranslucent(uint16_t* __restrict dst, const uint16_t* __restrict src, int count) {
  const uint16_t* h = HueColors(CurrentHueIndex);
  if (!h) return SpanTranslucent(dst, src, count);
  for (int i = 0; i < count; ++i) {
    uint16_t s = src[i];
    // The hue is applied before the halving, because the hue index must come from the undiluted
    // source pixel.
    dst[i] = s ? Translucent(dst[i], HueOf(h, s)) : dst[i];
  }
}

void SpanHueBlend75(uint16_t* __restrict dst, const uint16_t* __restrict src, int count) {
  const uint16_t* h = HueColors(CurrentHueIndex);
  if (!h) return SpanBlend75(dst, src, count);
  // Pixel 0 is blended as hue colour 0; the transparent variant below leaves the destination alone
  // instead.
  for (int i = 0; i < count; ++i) dst[i] = Blend75(dst[i], HueOf(h, src[i]));
}

void SpanHueBlend75Transparent(uint16_t* __restrict dst, const uint16_t* __restrict src, int count) {
  const uint16_t* h = HueColors(CurrentHueIndex);
  if (!h) return SpanBlend75Transparent(dst, src, count);
  for (int i = 0; i < count; ++i) {
    uint16_t s = src[i];
    if (s) dst[i] = Blend75(dst[i], HueOf(h, s));
  }
}

// Grey pixels are blended and coloured ones are copied opaque. That split holds without a hue as
// well, so a missing hue is handled per pixel rather than by handing over to SpanBlend75.
void SpanPartialHueBlend75(uint16_t* __restrict dst, const uint16_t* __restrict src, int count) {
  const uint16_t* h = HueColors(CurrentHueIndex);
  for (int i = 0; i < count; ++i) {
    uint16_t s = src[i];
    dst[i] = IsGreyPixel(s) ? Blend75(dst[i], h ? HueOf(h, s) : s) : s;
  }
}

void SpanPartialHueBlend75Transparent(uint16_t* __restrict dst, const uint16_t* __restrict src, int count) {
  const uint16_t* h = HueColors(CurrentHueIndex);
  for (int i = 0; i < count; ++i) {
    uint16_t s = src[i];
    // Zero has to be ruled out first, since IsGreyPixel(0) is true and the pixel would otherwise
    // be blended.
    if (s) dst[i] = IsGreyPixel(s) ? Blend75(dst[i], h ? HueOf(h, s) : s) : s;
  }
}

void SpanHueByGreen(uint16_t* __restrict dst, const uint16_t* __restrict src, int count) {
  const uint16_t* h = HueColors(CurrentHueIndex);
  if (!h) return SpanCopy(dst, src, count);
  // Picks the hue colour by the green channel, where HueOf uses red; the two differ only for
  // pixels that are not grey.
  for (int i = 0; i < count; ++i) dst[i] = h[(src[i] >> 5) & 31];
}

void SpanHueByGreenBlendTable(uint16_t* __restrict dst, const uint16_t* __restrict src, int count) {
  const uint16_t* h = HueColors(CurrentHueIndex);
  const uint16_t* t = CurrentBlendTable;
  for (int i = 0; i < count; ++i) {
    // Without a hue the source colour goes through the blend table unchanged, so the span still
    // blends.
    uint16_t c = h ? h[(src[i] >> 5) & 31] : src[i];
    dst[i] = BlendThroughTable(t, dst[i], c);
  }
}

// Mixes each channel through the table current at the start of the call. Pixel 0 gets no special
// treatment: under the multiply table it turns the destination black.
void SpanBlendTable(uint16_t* __restrict dst, const uint16_t* __restrict src, int count) {
  const uint16_t* t = CurrentBlendTable;
  for (int i = 0; i < count; ++i) dst[i] = BlendThroughTable(t, dst[i], src[i]);
}

void SpanCensorBlood(uint16_t* __restrict dst, const uint16_t* __restrict src, int count) {
  const uint16_t c = CensoredBloodColor();
  const int cr = (c >> 10) & 31, cg = (c >> 5) & 31, cb = c & 31;
  for (int i = 0; i < count; ++i) {
    uint16_t s = src[i];
    int r = (s >> 10) & 31, g = (s >> 5) & 31, b = s & 31;
    // A pixel counts as blood when red exceeds green and blue together. For 20,5,4 the shade row
    // is 31 - 20 = 11, and a replacement channel of 31 becomes 31 * 21 / 32 = 20, so brighter red
    // gives a brighter replacement.
    if (r > g + b) {
      const uint8_t* shade = ShadeTable[31 - r];
      dst[i] = static_cast<uint16_t>(shade[cr] << 10 | shade[cg] << 5 | shade[cb]);
    } else {
      dst[i] = s;
    }
  }
}

// Takes the hue as an argument and leaves CurrentHueIndex untouched, so text drawing does not
// disturb the hue set for other spans.
void SpanFontPartialHue(uint16_t* __restrict dst, const uint16_t* __restrict src, int count, int32_t hueIndex) {
  const uint16_t* h = HueColors(hueIndex);
  for (int i = 0; i < count; ++i) {
    uint16_t s = src[i];
    if (!s) continue;
    dst[i] = (h && IsGreyPixel(s)) ? HueOf(h, s) : s;
  }
}
