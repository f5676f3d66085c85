#pragma once
// "verdata.mul", the patch file: replacement items for the indexed data files (kept as patch
// entries the data cache consults on every lookup) and replacement groups of the animation data,
// the hue table and the bitmap fonts (copied into those tables once, at load).
#include <array>
#include <vector>

#include "core/hook.h"
#include "world/verdata_reader.h"

// Loads the patch file, right after CDHDCache::Init. Does nothing when "UseVerData" is off.
void LoadVersionFile();

// The owners of the hue table and the fonts take their groups through these; the program's wiring
// installs the hue manager's StorePatchedHueGroup and the font manager's StorePatchedFont.
struct VerdataHooks : HookTable {
  VerdataHooks() : HookTable("VerdataReceivers") {}
  Hook<void(int group, const std::array<VerdataHue, 8>& hues)> hueGroup{this, "hueGroup"};
  // Answers false when the font number lies outside the font table.
  Hook<bool(int font, const std::vector<VerdataGlyph>& glyphs)> font{this, "font"};
};
VerdataHooks& VerdataReceivers();
