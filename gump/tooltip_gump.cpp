/*
 * Measures a text, paints it with an outline inside a tiled frame and links the finished box as a
 * gump. The constructor does all of this in one pass: it checks the frame art, finds the layout,
 * sizes the bitmap from it, paints the frame and then copies the text over it. Nothing is
 * repainted later, so a different text needs a new box. The box deletes itself on a right-button
 * release or when the mouse moves away.
 */
#include "gump/tooltip_gump.h"

#include <algorithm>
#include <vector>

#include "core/config.h"
#include "core/ks_report.h"
#include "gump/gump_services.h"
#include "platform/exit_registry.h"
#include "platform/message_box.h"
#include "render/bark_outline.h"

namespace {

// Must not be 0, because the copy into the box skips pixels of 0 and the outline would vanish.
constexpr uint16_t kOutlineColour = 1;
constexpr int kCorner = 4;

struct ArtSize {
  int32_t w, h;
};
// Gump art 3000 to 3008: corners, edges and centre, in reading order.
constexpr ArtSize kFrameArt[9] = {{4, 4}, {245, 4}, {4, 4}, {4, 244}, {240, 240}, {4, 244}, {4, 4}, {245, 4}, {4, 4}};

void Piece(int id, int x, int y, FrameBitmap* b) {
  gumpsvc::Get().drawGump(gumpsvc::SpanCopy, id, ScreenRect{0, 0, b->width, b->height}, x, y,
                          gumpsvc::BitmapTarget(b));
}

// The order matters because tiles keep their full size and overrun. In a box 100 wide the 240-wide
// centre tile runs over the right edge, which is painted after it; edge tiles in turn run over the
// corners, which are painted last.
void DrawFrame(FrameBitmap* b) {
  const int32_t w = b->width, h = b->height;
  const ArtSize centre = kFrameArt[4], top = kFrameArt[1], left = kFrameArt[3];
  for (int32_t y = kCorner; y < h - kCorner; y += centre.h)
    for (int32_t x = kCorner; x < w - kCorner; x += centre.w) Piece(kTooltipFirstArt + 4, x, y, b);
  for (int32_t x = kCorner; x < w - kCorner; x += top.w) {
    Piece(kTooltipFirstArt + 1, x, 0, b);
    Piece(kTooltipFirstArt + 7, x, h - kCorner, b);
  }
  for (int32_t y = kCorner; y < h - kCorner; y += left.h) {
    Piece(kTooltipFirstArt + 3, 0, y, b);
    Piece(kTooltipFirstArt + 5, w - kCorner, y, b);
  }
  Piece(kTooltipFirstArt + 0, 0, 0, b);
  Piece(kTooltipFirstArt + 2, w - kCorner, 0, b);
  Piece(kTooltipFirstArt + 6, 0, h - kCorner, b);
  Piece(kTooltipFirstArt + 8, w - kCorner, h - kCorner, b);
}

}  // namespace

TooltipLayout MeasureTooltip(const char16_t* text, const WordWidthFn& wordWidth, const WrappedSizeFn& wrappedSize) {
  TooltipLayout out;
  if (!text || !*text) return out;
  // Measuring from every character saves splitting the text into words; the maximum keeps the
  // widest result.
  for (const char16_t* p = text; *p; ++p) out.wrapWidth = std::max(out.wrapWidth, wordWidth(p));
  wrappedSize(text, out.wrapWidth, &out.textWidth, &out.textHeight);
  // Grown until the wrap width is at least twice the height (the integer quotient passes 1.6).
  while (out.textHeight > 0 && out.wrapWidth / out.textHeight <= 1) {
    out.wrapWidth += 16;
    wrappedSize(text, out.wrapWidth, &out.textWidth, &out.textHeight);
  }
  return out;
}

bool TooltipArtIsRight() {
  for (int i = 0; i < 9; ++i) {
    int32_t w = 0, h = 0;
    gumpsvc::Get().gumpSize(kTooltipFirstArt + i, w, h);
    // An exact match is needed because DrawFrame steps and places the pieces by the table's sizes,
    // not by the art's own.
    if (w != kFrameArt[i].w || h != kFrameArt[i].h) return false;
  }
  return true;
}

ToolTipGump::ToolTipGump(int x_, int y_, const char16_t* text) : CGump(x_, y_, nullptr, nullptr, 1, 0, 0) {
  debugName = "tooltip gump";
  if (!TooltipArtIsRight()) {
    KSReport::error("ToolTipGump::ToolTipGump: Gump Tooltip art is wrong size!\n");
    platform::ShowMessageBox("Gump Tooltip art is wrong size!", "ToolTipGump::ToolTipGump:", platform::MB_OK);
    platform::ExitProgram(1);
  }
  gumpsvc::Services& s = gumpsvc::Get();
  // Stays in scope for the whole constructor, so that the text is measured and drawn in the same
  // font.
  const gumpsvc::UnicodeTextScope font(Config().toolTipFont);
  const TooltipLayout layout = MeasureTooltip(
      text, [&s](const char16_t* t) { return s.unicodeWordWidth(t); },
      [&s](const char16_t* t, int wrap, int32_t* w, int32_t* h) { s.unicodeCalcInfoWrap(t, wrap, w, h); });
  // One spare pixel on each side leaves room for the outline, which is why the text is drawn at
  // (1, 1). A text of 100 by 30 gets a text box of 102 by 32 and, with 4 pixels of frame all
  // round, a gump of 110 by 40.
  textBoxWidth = layout.textWidth + 2;
  textBoxHeight = layout.textHeight + 2;
  width = stride = textBoxWidth + 8;
  height = textBoxHeight + 8;
  FrameBitmap* b = SetFrameBitmap(0, width, height);
  if (b) {
    DrawFrame(b);
    // The text and its outline in a buffer of the text box's size, copied in where it is not 0.
    FrameBitmap textBox{static_cast<uint16_t>(textBoxWidth), static_cast<uint16_t>(textBoxHeight), nullptr};
    std::vector<uint16_t> pixels(static_cast<std::size_t>(textBoxWidth) * static_cast<std::size_t>(textBoxHeight));
    textBox.pixels = pixels.data();
    s.unicodeDrawWrap(text, textBoxWidth - 2, 1, 1, static_cast<uint16_t>(Config().toolTipTextColor),
                      gumpsvc::BitmapTarget(&textBox), ScreenRect{0, 0, textBoxWidth, textBoxHeight});
    DrawBarkOutline(pixels.data(), textBoxWidth, textBoxHeight, kOutlineColour);
    for (int32_t row = 0; row < textBoxHeight; ++row)
      for (int32_t col = 0; col < textBoxWidth; ++col)
        if (const uint16_t p = pixels[static_cast<std::size_t>(row * textBoxWidth + col)])
          b->pixels[static_cast<std::size_t>((row + textY) * width + col + textX)] = p;
  }
  AddGump(nullptr);
}

void ToolTipGump::HandleLButtonDown(int, int) { BringToFront(); }

// The box is gone when this returns, so a caller must not touch it afterwards; the same holds for
// HandleMouseMoveAway.
void ToolTipGump::HandleRButtonUp(int, int) { delete this; }

void ToolTipGump::HandleMouseMoveAway() { delete this; }

CGump* MakeToolTipGump(const char16_t* text) {
  if (!text || !*text) return nullptr;
  return new ToolTipGump(0, 0, text);
}
