#pragma once
// The renderer's answers to the gump layer's services (app/wire_gump.cpp installs them): gump art
// from the gump files, static art from the art files, the ring back buffer and its presentation,
// and the bitmap and Unicode fonts drawing into a draw target.
#include <cstdint>
#include <vector>

#include "core/screen_rect.h"
#include "gump/gump_services.h"
#include "render/draw_target.h"
#include "render/spans.h"

namespace gumprender {

// Gump art; a negative id is absent (size 0 by 0, pixel 0, nothing drawn).
void GumpSize(int id, int32_t& width, int32_t& height);
uint16_t GumpPixel(int id, int x, int y);
void DrawGump(SpanFunc span, int id, const ScreenRect& clip, int x, int y, const DrawTarget& target);
// Static art decoded to width x height pixels (0 where no run covers); false when absent, damaged
// or larger than a cursor or dumb gump can be.
bool StaticArt(int artId, gumpsvc::ArtImage& out);

gumpsvc::BackBufferView BackBuffer();
// The whole back buffer is presented each frame, whatever the rectangle.
void Present(const ScreenRect& rect);
void WroteBackBuffer(const ScreenRect& rect);
uint32_t StartWriteJournal();
bool WrittenSince(uint32_t journal, const ScreenRect& rect);
bool WrittenRectsSince(uint32_t journal, std::vector<ScreenRect>& rects);
bool PresentCanKeepShown();
void KeepShownRects(const std::vector<ScreenRect>& rects);
void PutBackUnder(const ScreenRect& rect);
bool ShownMatchesBuffer(const ScreenRect& rect);

// Bitmap fonts: y of DrawString is the baseline row, of DrawStringWrap the top of the first line.
int CalcInfo(int font, const char* text, int32_t* width, int32_t* height, int32_t* baseline);
int CalcInfoWrap(int font, const char* text, int wrapWidth, int32_t* width, int32_t* height);
void DrawString(int x, int y, int font, int hue, const char* text, const DrawTarget& target, const ScreenRect& clip);
int DrawStringWrap(int x, int y, int font, int hue, const char* text, int wrapWidth, const DrawTarget& target,
                   const ScreenRect& clip);

// The cut lines: y is the baseline row of the bitmap font.
void DrawStringEllips(int x, int y, int font, int hue, const char* text, const DrawTarget& target,
                      const ScreenRect& clip);
void DrawWideStringEllips(int x, int y, int font, int hue, const char16_t* text, const DrawTarget& target,
                          const ScreenRect& clip);

// The Unicode text state as the controls choose it (the space width is set only when it changes,
// so a width the user gave is not questioned again when it is put back).
gumpsvc::UnicodeTextSettings UnicodeTextSettings();
void SetUnicodeTextSettings(const gumpsvc::UnicodeTextSettings& settings);
// The height of text wrapped in wrapWidth in the current Unicode font.
int UnicodeWrapHeight(const char16_t* text, int wrapWidth);

// Unicode fonts (the current Unicode font); y is the top of the line. DrawWrap answers the height.
void UnicodeDraw(const char16_t* text, int x, int y, uint16_t colour, const DrawTarget& target,
                 const ScreenRect& clip);
int UnicodeDrawWrap(const char16_t* text, int wrapWidth, int x, int y, uint16_t colour, const DrawTarget& target,
                    const ScreenRect& clip);

}  // namespace gumprender
