// HTML documents: any text parsed with any box flags, rendered at any size, scroll, caret and
// selection, then hit-tested for links and characters at points of the input.
// Input: u32 flags, i16 width, i16 height, i16 scroll, i16 caret, i16 selection end, then points
// (i16 x, i16 y) up to a 0xFFFF unit, then the text as UTF-16 (low byte first).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gump/html_document.h"
#include "gump/page_history.h"
#include "render/unicode_font.h"
#include "tools/sampledata/lib/font_writers.h"

namespace {

struct Reader {
  const uint8_t* p;
  std::size_t n, at = 0;
  uint16_t U16() {
    if (at + 2 > n) {
      at = n;
      return 0;
    }
    const uint16_t v = static_cast<uint16_t>(p[at] | p[at + 1] << 8);
    at += 2;
    return v;
  }
  int16_t I16() { return static_cast<int16_t>(U16()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static bool fonts = [] {
    UseUnicodeFontImages(&sampledata::SampleUnicodeFont(0), &sampledata::SampleUnicodeFont(1),
                         &sampledata::SampleUnicodeFont(2));
    return true;
  }();
  (void)fonts;
  Reader r{data, size};
  const uint32_t flags = r.U16() | static_cast<uint32_t>(r.U16()) << 16;
  const int w = r.I16() % 700, h = r.I16() % 700;
  const int scroll = r.I16(), caret = r.I16(), selectionEnd = r.I16();
  std::vector<std::pair<int, int>> points;
  while (r.at < r.n && points.size() < 16) {
    const uint16_t x = r.U16();
    if (x == 0xFFFF) break;
    points.emplace_back(static_cast<int16_t>(x), r.I16());
  }
  std::u16string text;
  while (r.at < r.n) text.push_back(static_cast<char16_t>(r.U16()));

  HTMLDocument d(text, flags, 0x7FFF);
  std::vector<uint16_t> pixels(static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0)));
  const ScreenRect clip{w / 8, h / 8, w - w / 8, h - h / 8};
  d.Render(pixels.empty() ? nullptr : pixels.data(), w, h, &clip, scroll, caret, selectionEnd, (flags & 0x80) != 0);
  const ScreenRect content{clip.left, clip.top, clip.right, clip.bottom};
  for (auto [x, y] : points) {
    std::u16string address;
    d.LinkAt(x, y, address);
    const int index = d.CharIndexAt(x, y, content, scroll);
    int px = 0, py = 0;
    if (index >= 0) d.CharPos(index, px, py, content, scroll);
  }
  d.Render(pixels.empty() ? nullptr : pixels.data(), w, h, nullptr, 0, caret, selectionEnd, false);
  d.Clear();
  if (PageHistory::Instance().Count() > 4000) PageHistory::ResetForTests();
  return 0;
}
