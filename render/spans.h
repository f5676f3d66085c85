#pragma once
// The span functions: every image reaches the screen one horizontal run of 16-bit 5-5-5 pixels at
// a time through one of these, chosen by the caller. Hueing, translucency and recolouring are
// properties of the draw call, not of the image. Source and destination never overlap.
#include <cstdint>

using SpanFunc = void (*)(uint16_t* dst, const uint16_t* src, int count);

// Layout constants of the 5-5-5 pixels the spans work in.
constexpr int kHueChannelShift = 10;
constexpr int kGreyShift = 5;
constexpr uint16_t kHalfMask = 0x7BDE;
constexpr uint16_t kQuarterMask = 0x739C;

// Hue table index (hue number - 1) read by every hue span; outside 0..2999 the spans draw no hue.
extern int32_t CurrentHueIndex;
// The blend table chosen by SelectBlendTable, [destination channel * 32 + source channel].
extern const uint16_t* CurrentBlendTable;
// The colour blood is recoloured to when "CensorBlood" is on: the "CensoredBloodColor" directive
// (5-5-5, default 0x3E0), read afresh by every call of SpanCensorBlood.
uint16_t CensoredBloodColor();

// True when level & 15 is 0: no blending, the caller draws with a plain span.
bool IsOpaqueBlend(int level);
// Makes the table of level & 15 current (1 and 8..15 share the multiply table); level 0 keeps it.
void SelectBlendTable(int level);

// True when red = green = blue (bit 15 clear).
inline bool IsGreyPixel(uint16_t s) { return (s >> kGreyShift) == (s & 0x3FF); }

void SpanCopy(uint16_t* dst, const uint16_t* src, int count);
void SpanCopyTransparent(uint16_t* dst, const uint16_t* src, int count);
void SpanHue(uint16_t* dst, const uint16_t* src, int count);
void SpanHueTransparent(uint16_t* dst, const uint16_t* src, int count);
void SpanPartialHue(uint16_t* dst, const uint16_t* src, int count);
void SpanPartialHueTransparent(uint16_t* dst, const uint16_t* src, int count);
void SpanTranslucent(uint16_t* dst, const uint16_t* src, int count);
void SpanBlend75(uint16_t* dst, const uint16_t* src, int count);
void SpanBlend25(uint16_t* dst, const uint16_t* src, int count);
void SpanBlend75Transparent(uint16_t* dst, const uint16_t* src, int count);
// Half the hued source over half the destination; colour 0 leaves the destination.
void SpanHueTranslucent(uint16_t* dst, const uint16_t* src, int count);
void SpanHueBlend75(uint16_t* dst, const uint16_t* src, int count);
void SpanHueBlend75Transparent(uint16_t* dst, const uint16_t* src, int count);
void SpanPartialHueBlend75(uint16_t* dst, const uint16_t* src, int count);
void SpanPartialHueBlend75Transparent(uint16_t* dst, const uint16_t* src, int count);
void SpanHueByGreen(uint16_t* dst, const uint16_t* src, int count);
void SpanHueByGreenBlendTable(uint16_t* dst, const uint16_t* src, int count);
void SpanBlendTable(uint16_t* dst, const uint16_t* src, int count);
void SpanCensorBlood(uint16_t* dst, const uint16_t* src, int count);

// The bitmap fonts' span: grey non-zero pixels take colour (red channel) of hue table index
// `hueIndex`, other non-zero pixels are copied, zero pixels leave the destination unchanged.
void SpanFontPartialHue(uint16_t* dst, const uint16_t* src, int count, int32_t hueIndex);

// The per-pixel rules the spans apply, shared with the other blitters.
inline uint16_t Blend75(uint16_t d, uint16_t s) {
  return static_cast<uint16_t>(((((d & kQuarterMask) + (s & kQuarterMask)) >> 1) + (s & kHalfMask)) >> 1 | 1);
}
inline uint16_t Blend25(uint16_t d, uint16_t s) {
  return static_cast<uint16_t>(((((s & kQuarterMask) + (d & kQuarterMask)) >> 1) + (d & kHalfMask)) >> 1 | 1);
}
inline uint16_t Translucent(uint16_t d, uint16_t s) {
  return static_cast<uint16_t>((((d & kHalfMask) + (s & kHalfMask)) >> 1) | 1);
}
inline uint16_t BlendThroughTable(const uint16_t* t, uint16_t d, uint16_t s) {
  uint32_t r = t[((d >> 10) & 31) * 32 + ((s >> 10) & 31)];
  uint32_t g = t[((d >> 5) & 31) * 32 + ((s >> 5) & 31)];
  uint32_t b = t[(d & 31) * 32 + (s & 31)];
  return static_cast<uint16_t>(r << 10 | g << 5 | b);
}
// The hue colour of a pixel: its red channel picks one of the hue's 32 colours.
inline uint16_t HueOf(const uint16_t* hue, uint16_t s) { return hue[(s >> kHueChannelShift) & 31]; }
