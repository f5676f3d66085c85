/*
 * Shortens one line of text to the room between its x and the clip's right edge, measuring through
 * the gump services.
 */
#include "windows/unicode_cut.h"

#include "gump/gump_services.h"

std::u16string CutToWidth(const std::u16string& text, int width) {
  gumpsvc::Services& s = gumpsvc::Get();
  if (s.unicodeWidth(text.c_str()) <= width) return text;
  const int dots = s.unicodeWidth(u"...");
  // Characters go from the end until the rest fits beside the dots; if none fit, "..." is returned
  // alone.
  std::u16string cut = text;
  while (!cut.empty() && s.unicodeWidthN(static_cast<int>(cut.size()), cut.c_str()) + dots > width) cut.pop_back();
  return cut + u"...";
}

void DrawUnicodeCut(const std::u16string& text, int x, int y, uint16_t colour, const DrawTarget& target,
                    const ScreenRect& clip) {
  const std::u16string shown = CutToWidth(text, clip.right - x);
  gumpsvc::Get().unicodeDraw(shown.c_str(), x, y, colour, target, clip);
}
