#pragma once
// FontManager: draws and measures 8-bit text in the 25 bitmap fonts of "fonts.mul" (labels,
// buttons, barks, status bars, books, input lines).
//
// Drawing targets are (first pixel, pitch in pixels) of a 16-bit buffer with a clip rectangle
// inside it. x is the left end of the line; y is the top of the first line's box for DrawstringBuf
// and the baseline row (on which undescended glyphs end) for every other drawing function.
//
// Texts are used up to 254 characters (a working copy of 255 bytes); a longer text is reported
// with the function's OVERFLOW line and cut.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/screen_rect.h"
#include "render/bitmap_font.h"

struct VerdataGlyph;

class FontManager {
 public:
  static constexpr int kTextLimit = 254;
  static constexpr int kWideTextLimit = 256;

  static void startup();
  static void shutdown();
  // Reads "fonts.mul"; a missing file is fatal. Answers 1.
  static int LoadFonts();

  static bool IsFontLoaded(int font);
  static bool HasGlyph(int font, unsigned ch);
  static const CFont* GetFont(int font);
  // Installs a whole font table as the loaded fonts, with the partial-hue setting of fonts 0 to 8
  // (LoadFonts does this with "fonts.mul"; tests and tools with their own tables).
  static void InstallFonts(FontTable fonts);
  // Puts a font in a slot (the patch loader's replacement fonts); null empties it.
  static void SetFont(int font, std::unique_ptr<CFont> replacement);

  static int DrawString(int x, int y, int font, int32_t hue, const char* text, uint16_t* pixels, int pitch,
                        const ScreenRect& clip);
  static int DrawstringBuf(int x, int y, int font, int32_t hue, const char* text, int width, uint16_t* pixels, int pitch,
                           const ScreenRect& clip, int indent, int lineHeight, bool centred);
  static int DrawStringBufEllips(int x, int y, int font, int32_t hue, const char* text, uint16_t* pixels, int pitch,
                                 const ScreenRect& clip);
  static int DrawWideStringEllips(int x, int y, int font, int32_t hue, const char16_t* text, uint16_t* pixels,
                                  int pitch, const ScreenRect& clip);

  static int CalcInfo(int font, const char* text, int32_t* width, int32_t* height, int32_t* baseline);
  static int CalcInfoWrap(int font, const char* text, int width, int32_t* largestWidth, int32_t* totalHeight,
                          int32_t* baseline, int indent);
  static int GetWrapIndex(int font, const char* text, int width);
  static void GetStringWrapEndXY(int font, int n, const char* text, int width, int32_t* x, int32_t* y);
  static int GetCharWidth(int font, unsigned ch);
  static int GetStringWidthN(int font, int n, const char* text);
  static int CountFit(int font, const char* text, int width);
  static int FitInBox(int font, const char* text, int width, int boxWidth, int boxHeight);

  static void ResetForTests();
};

// Puts a replacement font of the patch file in its slot; false when the font number lies outside
// the font table.
bool StorePatchedFont(int font, const std::vector<VerdataGlyph>& glyphs);
