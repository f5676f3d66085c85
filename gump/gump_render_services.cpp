/*
 * Forwards the gump layer's drawing, measuring and back-buffer calls to the renderer, adapting
 * arguments on the way. Signed art ids are checked for negatives before they become unsigned, and
 * text targets are reduced to a first pixel, a pitch and a clip cut to the target's bounds.
 * Nothing is stored here: the pixels, the write records and the current Unicode font settings
 * belong to the renderer, so Unicode measuring and drawing both depend on the settings in force at
 * the call.
 */
#include "gump/gump_render_services.h"

#include <algorithm>

#include "render/art.h"
#include "render/back_buffer.h"
#include "render/font_manager.h"
#include "render/gump_art.h"
#include "render/pixel_bytes.h"
#include "render/unicode_draw.h"
#include "render/unicode_font.h"
#include "render/unicode_layout.h"

namespace gumprender {

namespace {

// Larger static art is refused: no cursor or dumb gump comes near it.
constexpr int64_t kMaxDecodedArtPixels = 1024 * 1024;

// The fonts draw into (first pixel, pitch) with a clip that lies inside the target's bounds.
uint16_t* Origin(const DrawTarget& t) { return t.buffer + t.base; }
// Intersects the two rectangles: a clip of (-5, 0, 700, 400) in bounds of (0, 0, 640, 480) gives
// (0, 0, 640, 400). When they don't overlap, the result has left past right or top past bottom,
// and it is passed on like that.
ScreenRect ClipTo(const DrawTarget& t, const ScreenRect& clip) {
  return {std::max(clip.left, t.bounds.left), std::max(clip.top, t.bounds.top), std::min(clip.right, t.bounds.right),
          std::min(clip.bottom, t.bounds.bottom)};
}

}  // namespace

void GumpSize(int id, int32_t& width, int32_t& height) {
  // A negative id means no art; cast to unsigned, -1 would become 4294967295.
  if (id < 0) {
    width = height = 0;
    return;
  }
  GetGumpSize(static_cast<uint32_t>(id), width, height);
}

uint16_t GumpPixel(int id, int x, int y) { return id < 0 ? 0 : GetGumpPixel(static_cast<uint32_t>(id), x, y); }

void DrawGump(SpanFunc span, int id, const ScreenRect& clip, int x, int y, const DrawTarget& target) {
  if (id < 0 || !span) return;
  DrawGumpClipped(span, static_cast<uint32_t>(id), clip, x, y, target);
}

// Expands run-coded art into a dense width by height array, row by row. On false, out keeps its
// former contents.
bool StaticArt(int artId, gumpsvc::ArtImage& out) {
  if (artId < 0) return false;
  ::ArtImage art = ReadArtImage(GetArt(static_cast<uint32_t>(artId)));
  // The product is taken in 64 bits, since two large int32_t sides could overflow before the limit
  // is tested.
  if (!art.Valid() || art.width <= 0 || art.height <= 0 ||
      static_cast<int64_t>(art.width) * art.height > kMaxDecodedArtPixels)
    return false;
  out.width = art.width;
  out.height = art.height;
  // The runs carry only drawn pixels, so this zero fill is what leaves the gaps and row ends at 0.
  out.pixels.assign(static_cast<size_t>(art.width) * static_cast<size_t>(art.height), 0);
  for (int32_t y = 0; y < art.height; ++y) {
    ArtRowReader runs(art, y);
    int32_t column = 0, skip, count;
    const uint8_t* px;
    while (runs.Next(skip, count, px)) {
      // A skip counts from the end of the previous run. In a row 12 wide, skip 3 count 4 fills
      // columns 3 to 6, then skip 2 count 5 starts at 9 and is cut to 3 pixels, 9 to 11.
      int32_t c0 = column + skip;
      column = c0 + count;
      // Must come before the length is worked out, which would be zero or negative for a run
      // starting past the row's end.
      if (c0 >= art.width) break;
      int32_t n = (column < art.width ? column : art.width) - c0;
      LoadLePixels(out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(art.width) + c0, px,
                   static_cast<size_t>(n));
    }
  }
  return true;
}

// The view points into the buffer's own pixels without copying, so it must be fetched again once
// the buffer is recreated. With no buffer it stays default-constructed.
gumpsvc::BackBufferView BackBuffer() {
  ::BackBuffer& bb = TheBackBuffer();
  gumpsvc::BackBufferView v;
  if (!bb.Exists()) return v;
  v.pixels = bb.pixels.data();
  v.width = bb.width;
  v.height = bb.height;
  v.ringOffset = bb.ringOffset;
  return v;
}

// The rectangle is ignored; presenting works on the whole back buffer.
void Present(const ScreenRect&) { PresentBackBuffer(); }
void WroteBackBuffer(const ScreenRect& rect) { MarkScreenRectWritten(rect); }
// The leading :: is needed here and in the namesakes below: without it the wrapper would call
// itself.
uint32_t StartWriteJournal() { return ::StartWriteJournal(); }
bool WrittenSince(uint32_t journal, const ScreenRect& rect) { return ::WrittenSince(journal, rect); }
bool WrittenRectsSince(uint32_t journal, std::vector<ScreenRect>& rects) {
  return ::WrittenRectsSince(journal, rects);
}
bool PresentCanKeepShown() { return NextPresentationCanKeepShown(); }
void KeepShownRects(const std::vector<ScreenRect>& rects) { ::KeepShownRects(rects); }
void PutBackUnder(const ScreenRect& rect) { MarkScreenRectPutBack(rect); }
bool ShownMatchesBuffer(const ScreenRect& rect) { return ShownPictureMatchesBuffer(rect); }

int CalcInfo(int font, const char* text, int32_t* width, int32_t* height, int32_t* baseline) {
  return FontManager::CalcInfo(font, text, width, height, baseline);
}

int CalcInfoWrap(int font, const char* text, int wrapWidth, int32_t* width, int32_t* height) {
  int32_t baseline = 0;
  return FontManager::CalcInfoWrap(font, text, wrapWidth, width, height, &baseline, 0);
}

void DrawString(int x, int y, int font, int hue, const char* text, const DrawTarget& target, const ScreenRect& clip) {
  if (!target.Valid()) return;
  FontManager::DrawString(x, y, font, hue, text, Origin(target), target.pitch, ClipTo(target, clip));
}

int DrawStringWrap(int x, int y, int font, int hue, const char* text, int wrapWidth, const DrawTarget& target,
                   const ScreenRect& clip) {
  if (!target.Valid()) return 0;
  return FontManager::DrawstringBuf(x, y, font, hue, text, wrapWidth, Origin(target), target.pitch,
                                    ClipTo(target, clip), 0, 0, false);
}

void DrawStringEllips(int x, int y, int font, int hue, const char* text, const DrawTarget& target,
                      const ScreenRect& clip) {
  if (!target.Valid()) return;
  FontManager::DrawStringBufEllips(x, y, font, hue, text, Origin(target), target.pitch, ClipTo(target, clip));
}

void DrawWideStringEllips(int x, int y, int font, int hue, const char16_t* text, const DrawTarget& target,
                          const ScreenRect& clip) {
  if (!target.Valid()) return;
  FontManager::DrawWideStringEllips(x, y, font, hue, text, Origin(target), target.pitch, ClipTo(target, clip));
}

gumpsvc::UnicodeTextSettings UnicodeTextSettings() {
  return {UnicodeGetFont(), UnicodeGetSpaceWidth(), UnicodeGetSoftEdge()};
}

void SetUnicodeTextSettings(const gumpsvc::UnicodeTextSettings& settings) {
  UnicodeSetFont(settings.font);
  // The width is compared after the font is set, so the test sees the value in force with the new
  // font.
  if (UnicodeGetSpaceWidth() != settings.spaceWidth) UnicodeSetSpaceWidth(settings.spaceWidth);
  UnicodeSetSoftEdge(settings.softEdge);
}

int UnicodeWrapHeight(const char16_t* text, int wrapWidth) {
  int32_t width = 0, height = 0, third = 0;
  UnicodeCalcInfoWrap(text, wrapWidth, &width, &height, &third);
  return static_cast<int>(height);
}

void UnicodeDraw(const char16_t* text, int x, int y, uint16_t colour, const DrawTarget& target,
                 const ScreenRect& clip) {
  if (!target.Valid()) return;
  UnicodeDrawString(Origin(target), target.pitch, text, x, y, colour, ClipTo(target, clip));
}

int UnicodeDrawWrap(const char16_t* text, int wrapWidth, int x, int y, uint16_t colour, const DrawTarget& target,
                    const ScreenRect& clip) {
  if (!target.Valid()) return 0;
  UnicodeDrawStringWrap(Origin(target), wrapWidth, target.pitch, text, x, y, colour, ClipTo(target, clip), false);
  // The height comes from a separate measuring pass, so it covers the whole wrapped text even
  // where the clip hid some of it.
  return UnicodeWrapHeight(text, wrapWidth);
}

}  // namespace gumprender
