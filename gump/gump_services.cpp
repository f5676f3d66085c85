#include "gump/gump_services.h"

#include <algorithm>

#include "render/hue_table.h"

namespace gumpsvc {

Services& Get() { return HookTableInstance<Services>(); }

void SetSpanHue(int hue) { CurrentHueIndex = static_cast<int32_t>(hue) - 1; }

uint16_t HueColour(int hue, int level) {
  const uint16_t* colours = HueColors(static_cast<int32_t>(hue) - 1);
  return colours ? colours[std::clamp(level, 0, kHueColorCount - 1)] : 0;
}

}  // namespace gumpsvc
