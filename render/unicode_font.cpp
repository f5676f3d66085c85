/*
 * Maps the three font files when first needed and keeps the process-wide font, style and spacing
 * that measuring and drawing read. Setting a font, pushing a style and looking up a glyph load the
 * files first; font choices go through Choose, which falls back to font 0. Styles nest on a
 * bounded stack that saves font and style together. Longer runs take a UnicodeRunMetrics, whose
 * values do not follow later changes of style or spacing.
 */
#include "render/unicode_font.h"

#include <cstdio>
#include <memory>
#include <string>

#include "core/file_manager.h"
#include "core/ks_report.h"
#include "core/mmf.h"
#include "platform/message_box.h"

namespace {

constexpr std::size_t kMaxStyleDepth = 32;

struct Saved {
  int font = 0;
  uint32_t style = 0;
};

struct TextState {
  bool loaded = false;
  std::unique_ptr<CMMF> mapped[kUnicodeFontCount];
  UnicodeFontFile files[kUnicodeFontCount];
  int font = 0;
  uint32_t style = 0;
  std::vector<Saved> stack;
  Saved base;
  bool softEdge = false;
  int spaceWidth = 8;
  bool escapes = false;
  int32_t feature = 0;
};

TextState& T() {
  static TextState t;
  return t;
}

std::string FontFileName(int n) {
  if (n == 0) return "unifont.mul";
  char name[32];
  std::snprintf(name, sizeof name, "unifont%d.mul", n);
  return name;
}

void EnsureLoaded() {
  if (!T().loaded) LoadUnicodeFont();
}

bool FontLoaded(int n) { return n >= 0 && n < kUnicodeFontCount && T().files[n].attached(); }

int Choose(int n) { return FontLoaded(n) ? n : 0; }

void Restore(const Saved& s) {
  T().font = Choose(s.font);
  T().style = s.style;
}

}  // namespace

bool UnicodeFontFile::Attach(const uint8_t* data, std::size_t size) {
  data_ = nullptr;
  size_ = 0;
  // Glyph reads the table without a bounds check of its own and relies on this one: the entry of
  // code 65535 ends at byte 65535 * 4 + 3 = 262143, inside the 262144 required.
  if (!data || size < kUnicodeFontTableBytes) return false;
  data_ = data;
  size_ = size;
  return true;
}

void LoadUnicodeFont() {
  TextState& t = T();
  for (int n = 0; n < kUnicodeFontCount; ++n) {
    std::string name = FontFileName(n);
    FILE* probe = FileManager::open(name.c_str(), "rb");
    if (!probe) KSReport::fatal("LoadUnicodeFont(): cannot open file '%s'.\n", name.c_str());
    FileManager::close(probe);
    // Mapped whole and read in place for the rest of the run.
    std::optional<std::string> path = FileManager::findFile(name.c_str());
    t.mapped[n] = std::make_unique<CMMF>(path ? path->c_str() : name.c_str());
    const uint8_t* base = t.mapped[n]->Open(false);
    if (!base) KSReport::fatal("LoadUnicodeFont(): cannot open file '%s'.\n", name.c_str());
    // A file that is too small only leaves its font detached, and loading goes on; Choose then
    // turns requests for font 1 or 2 into font 0.
    if (!t.files[n].Attach(base, static_cast<std::size_t>(t.mapped[n]->size())))
      KSReport::error("LoadUnicodeFont(): file '%s' is too small to be a font; its text is not drawn.\n", name.c_str());
  }
  t.loaded = true;
}

bool UnicodeFontsLoaded() { return T().loaded; }

void UseUnicodeFontImages(const std::vector<uint8_t>* font0, const std::vector<uint8_t>* font1,
                          const std::vector<uint8_t>* font2) {
  TextState& t = T();
  const std::vector<uint8_t>* images[kUnicodeFontCount] = {font0, font1, font2};
  for (int n = 0; n < kUnicodeFontCount; ++n) {
    t.mapped[n].reset();
    if (images[n])
      t.files[n].Attach(images[n]->data(), images[n]->size());
    else
      t.files[n].Attach(nullptr, 0);
  }
  // Keeps EnsureLoaded from mapping the files over these images.
  t.loaded = true;
  t.font = Choose(t.font);
}

int UnicodeGetFont() { return T().font; }

void UnicodeSetFont(int n) {
  // Must come before Choose, which answers 0 for every font while none is attached.
  EnsureLoaded();
  T().font = Choose(n);
}

void UnicodePushStyle(uint32_t style) {
  EnsureLoaded();
  TextState& t = T();
  Saved now{t.font, t.style};
  if (t.stack.size() < kMaxStyleDepth) {
    t.stack.push_back(now);
  } else {
    KSReport::warning("UnicodePushStyle: styles nested deeper than %d; the innermost saved style is replaced.\n",
                      static_cast<int>(kMaxStyleDepth));
    // After 33 pushes the state saved by the 32nd is lost: the first pop restores what the 33rd
    // saved, and the 33rd pop finds the stack empty and uses the base.
    t.stack.back() = now;
  }
  t.style = style;
  // The masks share bits, so style 0x100 picks font 0 and also reads as bold and underlined. The
  // font 2 bit is tested first: 0x102 gives font 2.
  int font = (style & kStyleFont2) ? 2 : (style & kStyleFont0) ? 0 : 1;
  t.font = Choose(font);
}

void UnicodePopStyle() {
  TextState& t = T();
  if (t.stack.empty()) {
    Restore(t.base);
    return;
  }
  Saved s = t.stack.back();
  t.stack.pop_back();
  // The entry that empties the stack is the outermost state, kept so that surplus pops restore it
  // again.
  if (t.stack.empty()) t.base = s;
  Restore(s);
}

uint32_t UnicodeGetStyle() { return T().style; }
bool UnicodeIsRightAligned() { return (T().style & kStyleRight) != 0; }
bool UnicodeIsCentered() { return (T().style & kStyleCentred) != 0; }
bool UnicodeIsItalic() { return (T().style & kStyleItalic) != 0; }
bool UnicodeIsBold() { return (T().style & kStyleBold) != 0; }
bool UnicodeIsUnderlined() { return (T().style & kStyleUnderline) != 0; }

bool UnicodeGetSoftEdge() { return T().softEdge; }
void UnicodeSetSoftEdge(bool on) { T().softEdge = on; }
int UnicodeGetSpaceWidth() { return T().spaceWidth; }

void UnicodeSetSpaceWidth(int width) {
  if (width <= 0 || width > 20)
    platform::ShowMessageBox("Unreasonable width of space character.", "UnicodeSetSpaceWidth()", platform::MB_OK);
  T().spaceWidth = width;
}

bool UnicodeGetColorEscapes() { return T().escapes; }
void UnicodeSetColorEscapes(bool on) { T().escapes = on; }
int32_t GetFeatureFlag() { return T().feature; }
void SetFeatureFlag(int32_t value) { T().feature = value; }

const uint8_t* UnicodeGetGlyph(char16_t c, int* xOffset, int* yOffset, int* width, int* height) {
  EnsureLoaded();
  if (c == u' ') {
    *xOffset = *yOffset = *height = 0;
    *width = T().spaceWidth;
    return nullptr;
  }
  return T().files[T().font].Glyph(c, xOffset, yOffset, width, height);
}

UnicodeRunMetrics UnicodeRunMetrics::Current() {
  EnsureLoaded();
  const TextState& t = T();
  // Italic and bold with soft edge off give 3, so a glyph with x offset 1 and width 6 advances 1 +
  // 6 + 3 = 10.
  const int extra = (UnicodeIsItalic() ? 1 : 0) + (UnicodeIsBold() ? 1 : 0) + (t.softEdge ? 0 : 1);
  return {&t.files[t.font], t.spaceWidth, extra};
}

bool UnicodeHasGlyph(char16_t c) {
  int xo, yo, w, h;
  // The space is tested apart because UnicodeGetGlyph answers null for it too.
  return c == u' ' || UnicodeGetGlyph(c, &xo, &yo, &w, &h) != nullptr;
}

void unicode_text_state::ResetForTests(bool dropFonts) {
  TextState& t = T();
  if (dropFonts) {
    for (int n = 0; n < kUnicodeFontCount; ++n) {
      t.files[n].Attach(nullptr, 0);
      t.mapped[n].reset();
    }
    t.loaded = false;
  }
  t.font = 0;
  t.style = 0;
  t.stack.clear();
  t.base = Saved();
  t.softEdge = false;
  t.spaceWidth = 8;
  t.escapes = false;
  t.feature = 0;
}
