#pragma once
// Small fonts built in memory with known glyph sizes, for the layout tables.
#include <cstdint>
#include <map>
#include <vector>

namespace fontfix {

struct BitmapGlyph {
  int width = 0, height = 0, descent = 0;
  uint16_t colour = 0x7FFF;  // every pixel of the glyph
};

// A "fonts.mul" image: slot 0 holds the given glyphs (others of characters 32..255: width 0),
// the other slots are empty unless `slots` is larger.
inline std::vector<uint8_t> FontsMul(const std::map<unsigned, BitmapGlyph>& glyphs, int slots = 1) {
  std::vector<uint8_t> out;
  for (int s = 0; s < 25; ++s) {
    if (s >= slots) {
      out.push_back(0);
      continue;
    }
    out.push_back(1);
    for (unsigned c = 32; c < 256; ++c) {
      auto it = glyphs.find(c);
      BitmapGlyph g = it == glyphs.end() ? BitmapGlyph{} : it->second;
      out.push_back(static_cast<uint8_t>(g.width));
      out.push_back(static_cast<uint8_t>(g.height));
      out.push_back(static_cast<uint8_t>(g.descent));
      for (int i = 0; i < g.width * g.height; ++i) {
        out.push_back(static_cast<uint8_t>(g.colour));
        out.push_back(static_cast<uint8_t>(g.colour >> 8));
      }
    }
  }
  return out;
}

struct UnicodeGlyph {
  int xOffset = 0, yOffset = 0, width = 0, height = 1;
  std::vector<uint64_t> rows;  // bit (width - 1 - x) set = ink at column x; missing rows are empty
};

// A Unicode font image holding exactly the given glyphs.
inline std::vector<uint8_t> UnicodeFont(const std::map<char16_t, UnicodeGlyph>& glyphs) {
  std::vector<uint8_t> out(65536 * 4, 0);
  for (const auto& [c, g] : glyphs) {
    uint32_t at = static_cast<uint32_t>(out.size());
    for (int i = 0; i < 4; ++i) out[c * 4u + i] = static_cast<uint8_t>(at >> (8 * i));
    out.push_back(static_cast<uint8_t>(g.xOffset));
    out.push_back(static_cast<uint8_t>(g.yOffset));
    out.push_back(static_cast<uint8_t>(g.width));
    out.push_back(static_cast<uint8_t>(g.height));
    const int bytes = (g.width + 7) / 8;
    for (int y = 0; y < g.height; ++y) {
      uint64_t bits = y < static_cast<int>(g.rows.size()) ? g.rows[static_cast<std::size_t>(y)] : 0;
      for (int b = 0; b < bytes; ++b) {
        uint8_t v = 0;
        for (int k = 0; k < 8; ++k) {
          int x = b * 8 + k;
          if (x < g.width && ((bits >> (g.width - 1 - x)) & 1)) v = static_cast<uint8_t>(v | (0x80 >> k));
        }
        out.push_back(v);
      }
    }
  }
  return out;
}

// A solid block glyph (up to 63 pixels wide): every pixel ink.
inline UnicodeGlyph Block(int width, int height, int xOffset = 0, int yOffset = 0) {
  UnicodeGlyph g{xOffset, yOffset, width, height, {}};
  for (int y = 0; y < height; ++y) g.rows.push_back((uint64_t{1} << width) - 1);
  return g;
}

}  // namespace fontfix
