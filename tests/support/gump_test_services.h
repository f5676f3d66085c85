#pragma once
// The gump layer's services for the gump tests: an in-memory gump art and art store, a built-in
// box font, a back buffer owned here with a presenter that records what it presented, and quiet
// answers for the rest of the program. InstallGumpTestServices empties the table first and fills
// every entry; a test replaces single entries after it.
#include <cstdint>
#include <vector>

#include "core/screen_rect.h"
#include "gump/gump_services.h"

namespace gumptest {

void InstallGumpTestServices();

// The in-memory art store behind the art entries.
void PutGumpArt(int id, int width, int height, std::vector<uint16_t> pixels);
void PutArt(int artId, int width, int height, std::vector<uint16_t> pixels);
void ClearArtStore();

// The back buffer behind the backBuffer entry (cleared, ring at 0, no presentation recorded).
void CreateDefaultBackBuffer(int width, int height);
void SetDefaultRingOffset(int64_t offset);
// Presentations made through the present entry, with a copy of the unrolled screen.
struct PresentRecord {
  int count = 0;
  ScreenRect lastRect;
  std::vector<uint16_t> screen;  // width x height, unrolled from the ring
};
const PresentRecord& DefaultPresents();

// The Unicode text settings behind the unicodeTextSettings entries (font 0, space 8, no soft
// edge after InstallGumpTestServices).
gumpsvc::UnicodeTextSettings& UnicodeTextState();

// The built-in font: every glyph 6 x 10 (baseline row 7), drawn as a filled box in the hue's
// middle colour (kBuiltinPlainColour for a hue outside the table or one that reads 0); characters
// 32..126 and 160..255 have glyphs. Both kinds of font measure, wrap and cut lines alike with it;
// wrapped lines are kBuiltinLineHeight apart.
constexpr int kBuiltinGlyphWidth = 6;
constexpr int kBuiltinGlyphHeight = 10;
constexpr int kBuiltinLineHeight = kBuiltinGlyphHeight + 2;
constexpr uint16_t kBuiltinPlainColour = 0x4210;

}  // namespace gumptest
