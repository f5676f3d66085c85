/*
 * Measures, crops and draws single lines with font 1 in force for each call. A NormalFont guard at
 * the top of each function restores the previous font on return, so the caller's choice survives.
 */
#include "windows/generic_gump_text.h"

#include <algorithm>

#include "render/unicode_draw.h"
#include "render/unicode_font.h"
#include "render/unicode_layout.h"

namespace {

// Font 1 while it lives; the font it found afterwards.
class NormalFont {
 public:
  NormalFont() : saved_(UnicodeGetFont()) { UnicodeSetFont(1); }
  ~NormalFont() { UnicodeSetFont(saved_); }
  NormalFont(const NormalFont&) = delete;
  NormalFont& operator=(const NormalFont&) = delete;

 private:
  int saved_;
};

}  // namespace

void MeasureGumpText(const std::u16string& text, int32_t& width, int32_t& height) {
  NormalFont font;
  int32_t third = 0;
  UnicodeCalcInfo(text.c_str(), &width, &height, &third);
}

bool GumpTextHasGlyph(char16_t c) {
  NormalFont font;
  return UnicodeHasGlyph(c);
}

void DrawGumpText(uint16_t* pixels, int width, int height, const std::u16string& text, int x, int y, uint16_t colour) {
  NormalFont font;
  // Only the characters that begin inside the picture are drawn.
  const int shown = UnicodeCountFit(text.c_str(), width - x) + 1;
  const std::u16string part = text.substr(0, static_cast<std::size_t>(std::max(shown, 0)));
  UnicodeDrawString(pixels, width, part.c_str(), x, y, colour, ScreenRect{0, 0, width, height});
}

std::u16string CropGumpText(const std::u16string& text, int width) {
  NormalFont font;
  // A text exactly as wide as the limit stays whole; a cropped one must end up narrower than it.
  if (UnicodeStringWidth(text.c_str()) <= width) return text;
  const int dots = UnicodeStringWidth(u"...");
  // Characters drop off the end one at a time. When none fit, the result is just the dots, even if
  // they exceed width.
  int n = static_cast<int>(text.size());
  while (n > 0 && UnicodeStringWidthN(n, text.c_str()) + dots >= width) --n;
  return text.substr(0, static_cast<std::size_t>(n)) + u"...";
}
