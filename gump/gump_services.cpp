/*
 * Passes the gump layer's calls on to the one hook table and turns its hue numbers, which start at
 * 1, into the hue table's index, which starts at 0. The scope class saves the Unicode settings,
 * changes them only where they differ and restores them when destroyed.
 */
#include "gump/gump_services.h"

#include <algorithm>

#include "render/hue_table.h"

namespace gumpsvc {

Services& Get() { return HookTableInstance<Services>(); }

void SetSpanHue(int hue) { CurrentHueIndex = static_cast<int32_t>(hue) - 1; }

ArtSize GumpArtSize(int id) {
  ArtSize s;
  Get().gumpSize(id, s.w, s.h);
  return s;
}

uint16_t HueColour(int hue, int level) {
  const uint16_t* colours = HueColors(static_cast<int32_t>(hue) - 1);
  // The level is clamped, so -3 reads entry 0.
  return colours ? colours[std::clamp(level, 0, kHueColorCount - 1)] : 0;
}

UnicodeTextScope::UnicodeTextScope(const UnicodeTextSettings& chosen) : saved_(Get().unicodeTextSettings()) {
  if (chosen != saved_) Get().setUnicodeTextSettings(chosen);
}

UnicodeTextScope::UnicodeTextScope(int font) : saved_(Get().unicodeTextSettings()) {
  UnicodeTextSettings chosen = saved_;
  chosen.font = font;
  if (chosen != saved_) Get().setUnicodeTextSettings(chosen);
}

UnicodeTextScope::~UnicodeTextScope() {
  if (Get().unicodeTextSettings() != saved_) Get().setUnicodeTextSettings(saved_);
}

}  // namespace gumpsvc
