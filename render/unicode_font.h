#pragma once
// The three Unicode fonts ("unifont.mul", "unifont1.mul", "unifont2.mul") and the process-wide
// text state used to draw 16-bit text: current font, style word, soft edge, space width, colour
// escapes and the feature value.
//
// A font file starts with 65536 little-endian u32 offsets, one per character code (0: no glyph),
// counted from the start of the file. A glyph is i8 x offset, i8 y offset (rows below the line's
// top), i8 width (0..127), i8 height (1..127), then height rows of (width + 7) / 8 bytes, one bit
// per pixel, most significant bit leftmost. A glyph whose header or rows would lie outside the
// file counts as no glyph. The space (32) never uses a glyph: it advances by the space width.
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kUnicodeFontCount = 3;
constexpr int kUnicodeLineHeight = 18;
constexpr int kUnicodeUnderlineRow = 14;
constexpr std::size_t kUnicodeFontTableBytes = 65536 * 4;

// Style bits.
constexpr uint32_t kStyleRight = 0x4000;
constexpr uint32_t kStyleCentred = 0x8000;
constexpr uint32_t kStyleItalic = 0x1048;
constexpr uint32_t kStyleBold = 0xB90;
constexpr uint32_t kStyleUnderline = 0x10120;
constexpr uint32_t kStyleFont2 = 0x2;
constexpr uint32_t kStyleFont0 = 0x704;

// A read-only view of one font file image.
class UnicodeFontFile {
 public:
  // False (and nothing attached) when the image is too small to hold the offset table.
  bool Attach(const uint8_t* data, std::size_t size);
  bool attached() const { return data_ != nullptr; }
  // The glyph's rows, or null when the character has none (the out values are then 0).
  const uint8_t* Glyph(char16_t c, int* xOffset, int* yOffset, int* width, int* height) const {
    *xOffset = *yOffset = *width = *height = 0;
    if (!data_) return nullptr;
    const uint8_t* e = data_ + static_cast<std::size_t>(c) * 4;
    const std::size_t at = static_cast<std::size_t>(e[0]) | static_cast<std::size_t>(e[1]) << 8 |
                           static_cast<std::size_t>(e[2]) << 16 | static_cast<std::size_t>(e[3]) << 24;
    if (at == 0 || at > size_ || size_ - at < 4) return nullptr;
    const uint8_t* g = data_ + at;
    const int w = static_cast<int8_t>(g[2]);
    const int h = static_cast<int8_t>(g[3]);
    if (w < 0 || h < 1) return nullptr;
    const std::size_t rows = static_cast<std::size_t>(h) * static_cast<std::size_t>((w + 7) / 8);
    if (size_ - at - 4 < rows) return nullptr;
    *xOffset = static_cast<int8_t>(g[0]);
    *yOffset = static_cast<int8_t>(g[1]);
    *width = w;
    *height = h;
    return g + 4;
  }

 private:
  const uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

// Maps the three files (a missing one is fatal) and sets the loaded flag.
void LoadUnicodeFont();
bool UnicodeFontsLoaded();
// Tests and tools: use these images as fonts 0 to 2 (the caller keeps them alive; null: absent).
void UseUnicodeFontImages(const std::vector<uint8_t>* font0, const std::vector<uint8_t>* font1,
                          const std::vector<uint8_t>* font2);

int UnicodeGetFont();
void UnicodeSetFont(int n);
// Saves the font and style, sets the style and picks its font (0x2: font 2; any of 0x704: font 0;
// else font 1; a font not loaded gives 0). Pops restore the state of the matching push; a pop
// with nothing pushed restores the state the outermost push saved.
void UnicodePushStyle(uint32_t style);
void UnicodePopStyle();
uint32_t UnicodeGetStyle();
bool UnicodeIsRightAligned();
bool UnicodeIsCentered();
bool UnicodeIsItalic();
bool UnicodeIsBold();
bool UnicodeIsUnderlined();

bool UnicodeGetSoftEdge();
void UnicodeSetSoftEdge(bool on);
int UnicodeGetSpaceWidth();
void UnicodeSetSpaceWidth(int width);
bool UnicodeGetColorEscapes();
void UnicodeSetColorEscapes(bool on);
int32_t GetFeatureFlag();
void SetFeatureFlag(int32_t value);

// The glyph of c in the current font (see UnicodeFontFile::Glyph); a space answers the space
// width and no rows.
const uint8_t* UnicodeGetGlyph(char16_t c, int* xOffset, int* yOffset, int* width, int* height);
bool UnicodeHasGlyph(char16_t c);

// The current font and the advance rule of the current style, taken once for a run of characters
// (the loops over long texts use this instead of asking the text state per character).
struct UnicodeRunMetrics {
  const UnicodeFontFile* file;
  int space;
  int extra;  // + 1 italic, + 1 bold, + 1 when soft edge is off
  static UnicodeRunMetrics Current();
  // The glyph (space: the space width and no rows).
  const uint8_t* Glyph(char16_t c, int* xOffset, int* yOffset, int* width, int* height) const {
    if (c == u' ') {
      *xOffset = *yOffset = *height = 0;
      *width = space;
      return nullptr;
    }
    return file->Glyph(c, xOffset, yOffset, width, height);
  }
  int Advance(char16_t c) const {
    if (c == u' ') return space;
    int xo, yo, w, h;
    file->Glyph(c, &xo, &yo, &w, &h);
    return xo + w + extra;
  }
  // The advance counted only for spaces and characters that have a glyph.
  int MeasuredAdvance(char16_t c) const {
    if (c == u' ') return space;
    int xo, yo, w, h;
    return file->Glyph(c, &xo, &yo, &w, &h) ? xo + w + extra : 0;
  }
};

// Tests: the text state back to its initial values (fonts stay as they are unless dropped).
namespace unicode_text_state {
void ResetForTests(bool dropFonts);
}  // namespace unicode_text_state
