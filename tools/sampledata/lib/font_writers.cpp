/*
 * Turns the glyphs of a Unifont hex file into the sample's font files: three one-bit Unicode fonts
 * and one file of 16-bit colour bitmap fonts. Parsed glyphs and finished bytes live in
 * function-local statics, made on first use and kept for the rest of the run, so the references
 * handed out stay valid. Without the glyphs the byte vectors are empty, and the registered writers
 * report that and return false.
 */
#include "tools/sampledata/lib/font_writers.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tools/sampledata/lib/installation.h"

namespace sampledata {

// The table has an entry for each 16-bit code, and width 0 marks a missing glyph. 32 hex digits
// make 16 rows of 8 pixels, 64 make 16 rows of 16; lines of another length or with codes above
// FFFF are skipped, and a repeated code keeps its last line.
const std::vector<HexGlyph>& Unifont() {
  static const std::vector<HexGlyph> glyphs = [] {
    std::vector<HexGlyph> g(65536);
    const char* env = std::getenv("KESTRA_UNIFONT_HEX");
    // An empty variable counts as unset. It is read once, so a later change has no effect.
    std::ifstream in(env && *env ? env : "/usr/share/unifont/unifont.hex");
    std::string line;
    while (std::getline(in, line)) {
      std::size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      unsigned long code = std::strtoul(line.substr(0, colon).c_str(), nullptr, 16);
      std::string hex = line.substr(colon + 1);
      if (code > 0xFFFF || (hex.size() != 32 && hex.size() != 64)) continue;
      HexGlyph& h = g[code];
      h.width = hex.size() == 32 ? 8 : 16;
      const std::size_t digits = static_cast<std::size_t>(h.width / 4);
      for (int r = 0; r < 16; ++r)
        h.rows[r] = static_cast<uint16_t>(std::strtoul(hex.substr(r * digits, digits).c_str(), nullptr, 16));
    }
    return g;
  }();
  return glyphs;
}

namespace {

// Rows 0..15 of a Unifont cell; row 13 is the baseline row on which undescended glyphs end, and
// descenders reach the last row.
constexpr int kBaselineRow = 13;
constexpr int kLastRow = 15;

// The letter A stands for the whole file: if it was not loaded, the source counts as missing.
bool HaveUnifont() { return Unifont()[u'A'].width != 0; }

bool IsControl(unsigned c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// The start values lie outside a 16 by 16 cell, so the first ink pixel replaces all four and a box
// without ink stays empty (right -1, left 99).
struct InkBox {
  int left = 99, right = -1, top = 99, bottom = -1;
  bool empty() const { return right < left; }
};

InkBox Box(const HexGlyph& h) {
  InkBox b;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < h.width; ++x)
      if (h.ink(x, y)) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

void Put32(std::vector<uint8_t>& v, std::size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}

bool InVariant(int variant, unsigned c) {
  if (variant == 1) return c < 0x500 || (c >= 0x2000 && c < 0x2070);
  if (variant == 2) return c < 0x100;
  return true;
}

// The file starts with 65536 four-byte offsets, and an offset of 0 means no glyph. Glyph data
// begins at byte 262144, so no real offset can be 0. The offset has to be taken before the glyph's
// own bytes are appended.
std::vector<uint8_t> BuildUnicodeFont(int variant) {
  std::vector<uint8_t> out(65536 * 4, 0);
  const bool bold = variant == 2;
  for (unsigned c = 0; c < 65536; ++c) {
    const HexGlyph& h = Unifont()[c];
    if (!h.width || c == ' ' || IsControl(c) || !InVariant(variant, c)) continue;
    InkBox b = Box(h);
    Put32(out, c * 4, static_cast<uint32_t>(out.size()));
    if (b.empty()) {  // a blank character (a wide space): an empty glyph that still advances
      // The last three values are width 3, height 1 and one empty row byte.
      out.insert(out.end(), {0, 0, 3, 1, 0});
      continue;
    }
    // Bold smears one column to the right, so an 8 pixel glyph becomes 9 wide and needs 2 bytes
    // per row.
    const int w = b.right - b.left + 1 + (bold ? 1 : 0), rowsH = b.bottom - b.top + 1, bytes = (w + 7) / 8;
    out.push_back(0);
    out.push_back(static_cast<uint8_t>(b.top + 1));
    out.push_back(static_cast<uint8_t>(w));
    out.push_back(static_cast<uint8_t>(rowsH));
    for (int y = b.top; y <= b.bottom; ++y) {
      std::vector<uint8_t> row(static_cast<std::size_t>(bytes), 0);
      for (int x = b.left; x <= b.right; ++x) {
        if (!h.ink(x, y)) continue;
        for (int dx = 0; dx <= (bold ? 1 : 0); ++dx) {
          int cx = x - b.left + dx;
          // The leftmost pixel is the highest bit: cx 10 sets 0x20 in byte 1.
          row[static_cast<std::size_t>(cx / 8)] |= static_cast<uint8_t>(0x80 >> (cx % 8));
        }
      }
      out.insert(out.end(), row.begin(), row.end());
    }
  }
  return out;
}

// The look of one bitmap font slot.
struct SlotStyle {
  uint16_t top, bottom;  // ink colour of the first and the last row (a gradient between them)
  bool bold;
  bool shadow;
};

// Blends each five-bit channel; i from 0 to n - 1 hits both end colours exactly. From 31 to 24
// over 8 rows, row 3 gets 31 - 7 * 3 / 7 = 28. A single row takes a, which avoids dividing by
// zero.
uint16_t Mix(uint16_t a, uint16_t b, int i, int n) {
  auto ch = [&](int shift) {
    int x = (a >> shift) & 31, y = (b >> shift) & 31;
    return (n <= 1 ? x : x + (y - x) * i / (n - 1)) & 31;
  };
  return static_cast<uint16_t>(ch(10) << 10 | ch(5) << 5 | ch(0));
}

constexpr uint16_t Grey(int level) { return static_cast<uint16_t>(level << 10 | level << 5 | level); }
constexpr uint16_t kShadow = 0x0401;  // near black, not grey, so a partial hue leaves it

constexpr SlotStyle kSlots[] = {
    {Grey(31), Grey(24), true, true},   // 0
    {Grey(28), Grey(28), false, true},  // 1
    {Grey(30), Grey(26), true, false},  // 2
    {Grey(31), Grey(31), false, true},  // 3: system messages
    {0x7F80, 0x5A00, false, false},     // 4: gold
    {0x6B5F, 0x4E7F, false, true},      // 5: blue, light enough that a hue keeps it legible
    {0x43E8, 0x0200, true, false},      // 6: green
    {Grey(26), Grey(20), false, false}, // 7
    {0x7E10, 0x5000, false, true},      // 8: red
    {Grey(31), Grey(31), false, false}, // 9: the journal's font
};

void PutGlyph(std::vector<uint8_t>& out, unsigned c, const SlotStyle& st) {
  const HexGlyph& h = Unifont()[c];
  if (IsControl(c)) {  // a record of width 0: no glyph
    out.insert(out.end(), {0, 0, 0});
    return;
  }
  InkBox b = h.width ? Box(h) : InkBox();
  if (b.empty()) {  // space and no-break space: a transparent advance
    // Width 4, height 1 and descent 0, then four pixels of two zero bytes. A character the source
    // lacks gets this record too.
    out.insert(out.end(), {4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    return;
  }
  // Every glyph reaches down to the cell's last row, so each wrapped line is as deep as one with
  // descenders and the lines of a text stand evenly apart.
  const int bottom = std::max(b.bottom, kLastRow);
  const int inkW = b.right - b.left + 1 + (st.bold ? 1 : 0);
  const int extra = st.shadow ? 1 : 0;
  // Room for the shadow and one blank column. Ink in columns 1 to 6 and rows 4 to 13, bold with
  // shadow, gives inkW 7, w 9, hgt 13 and descent 3.
  const int w = inkW + extra + 1, hgt = bottom - b.top + 1 + extra;
  const int descent = bottom - kBaselineRow + extra;
  auto inkAt = [&](int x, int y) {  // x, y in glyph cells
    if (y < 0 || y > bottom - b.top) return false;
    for (int dx = 0; dx <= (st.bold ? 1 : 0); ++dx) {
      int hx = x - dx + b.left;
      if (hx >= b.left && hx <= b.right && h.ink(hx, y + b.top)) return true;
    }
    return false;
  };
  out.push_back(static_cast<uint8_t>(w));
  out.push_back(static_cast<uint8_t>(hgt));
  out.push_back(static_cast<uint8_t>(descent));
  // Ink wins over shadow, which is the same shape moved one right and one down. Pixels that stay 0
  // are transparent.
  for (int y = 0; y < hgt; ++y) {
    for (int x = 0; x < w; ++x) {
      uint16_t p = 0;
      if (inkAt(x, y))
        p = Mix(st.top, st.bottom, y, bottom - b.top + 1);
      else if (st.shadow && inkAt(x - 1, y - 1))
        p = kShadow;
      out.push_back(static_cast<uint8_t>(p));
      out.push_back(static_cast<uint8_t>(p >> 8));
    }
  }
}

std::vector<uint8_t> BuildFontsMul() {
  std::vector<uint8_t> out;
  // The styles repeat after the tenth, so slot 13 looks like slot 3. Each slot is one leading byte
  // and then a record for each character from 32 to 255, so PutGlyph must write one even where
  // there is nothing to draw.
  for (int slot = 0; slot < 25; ++slot) {
    const SlotStyle& st = kSlots[slot % std::size(kSlots)];
    out.push_back(1);
    for (unsigned c = 32; c < 256; ++c) PutGlyph(out, c, st);
  }
  return out;
}

}  // namespace

const std::vector<uint8_t>& SampleFontsMul() {
  static const std::vector<uint8_t> bytes = HaveUnifont() ? BuildFontsMul() : std::vector<uint8_t>();
  return bytes;
}

// The first call builds all three fonts, whichever is asked for. A variant out of range is
// clamped, so 5 gives font 2.
const std::vector<uint8_t>& SampleUnicodeFont(int variant) {
  static const std::array<std::vector<uint8_t>, 3> fonts = [] {
    std::array<std::vector<uint8_t>, 3> f;
    if (HaveUnifont())
      for (int i = 0; i < 3; ++i) f[static_cast<std::size_t>(i)] = BuildUnicodeFont(i);
    return f;
  }();
  return fonts[static_cast<std::size_t>(std::clamp(variant, 0, 2))];
}

void RegisterFontWriters() {
  // Takes a function, not the bytes, so that registering alone builds no font. The lambda keeps
  // the bare name pointer, which therefore has to outlive the registration, as the literals below
  // do.
  auto writer = [](const char* name, const std::vector<uint8_t>& (*bytes)()) {
    RegisterWriter(name, [name, bytes](const std::string& folder) {
      if (bytes().empty()) {
        std::fprintf(stderr, "sampledata: GNU Unifont (unifont.hex) not found; cannot write %s\n", name);
        return false;
      }
      return WriteFile(folder, name, bytes());
    });
  };
  writer("fonts.mul", &SampleFontsMul);
  writer("unifont.mul", [] () -> const std::vector<uint8_t>& { return SampleUnicodeFont(0); });
  writer("unifont1.mul", [] () -> const std::vector<uint8_t>& { return SampleUnicodeFont(1); });
  writer("unifont2.mul", [] () -> const std::vector<uint8_t>& { return SampleUnicodeFont(2); });
}

}  // namespace sampledata
