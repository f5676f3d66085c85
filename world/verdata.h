#pragma once
// "verdata.mul", the patch file: replacement items for the indexed data files (kept as patch
// entries the data cache consults on every lookup) and replacement groups of the animation data,
// the hue table and the bitmap fonts (copied into those tables once, at load).
#include <array>
#include <functional>
#include <vector>

#include "world/verdata_reader.h"

// Loads the patch file, right after CDHDCache::Init. Does nothing when "UseVerData" is off.
void LoadVersionFile();

// The owners of the hue table and the fonts take their groups through these. Fonts go to the font
// manager unless a test sets another receiver (null puts that one back); hue groups are skipped
// until the hue table's owner sets its receiver.
using VerdataHueReceiver = std::function<void(int group, const std::array<VerdataHue, 8>& hues)>;
// Answers false when the font number lies outside the font table.
using VerdataFontReceiver = std::function<bool(int font, const std::vector<VerdataGlyph>& glyphs)>;
void SetVerdataHueReceiver(VerdataHueReceiver receiver);
void SetVerdataFontReceiver(VerdataFontReceiver receiver);
