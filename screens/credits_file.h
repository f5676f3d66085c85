#pragma once
// "credits.dat": the lines of the credits screen and its songs. A directive line ("!" and
// keyword-value pairs: color, defaultcolor, font, defaultfont, song) sets the next text line's
// colour or font, the defaults, or adds a song; every other line, an empty one too, is a text line.
// A pure reader from the file's bytes, shared by the screen and the fuzz target.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

constexpr std::size_t kMaxCreditsFileBytes = 4 << 20;
constexpr int kMaxCreditsSongs = 32;

struct CreditsLine {
  std::u16string text;
  int32_t colour = 0;  // a 16-bit pixel value
  int32_t font = 0;    // Unicode font 0 to 2
  int32_t width = 0, height = 0, third = 0;
};

// The colour and font of lines that set none; a reading moves them on for the next one.
struct CreditsDefaults {
  int32_t colour = 0x7777;
  int32_t font = 0;
};

struct CreditsFile {
  std::vector<CreditsLine> lines;
  std::vector<int32_t> songs;  // at most kMaxCreditsSongs; later ones are left out
};

CreditsFile ParseCredits(std::span<const uint8_t> bytes, CreditsDefaults& defaults);
