#pragma once
// ToolTipGump: the framed box of a short Unicode text that the window manager shows beside the
// resting mouse for one frame (CGumpManager::DrawAllGumps places and deletes it). The box is laid
// out wide rather than tall: the wrap width starts at the widest word and grows by 16 until it is
// at least twice the text's height; the text is drawn in the "ToolTipFont" Unicode font and the
// "ToolTipTextColor" colour with the bark outline, over a frame of gump art 3000 to 3008, whose
// nine pieces must have their fixed sizes (wrong art is reported and ends the program).
#include <cstdint>
#include <functional>

#include "gump/gump.h"

constexpr int kTooltipFirstArt = 3000;

// The wrap width and the size of the wrapped text.
struct TooltipLayout {
  int32_t wrapWidth = 0;
  int32_t textWidth = 0;
  int32_t textHeight = 0;
};
// The measuring, over the current Unicode font's word width and wrapped size. An empty text has no
// layout (all 0).
using WordWidthFn = std::function<int(const char16_t* text)>;
using WrappedSizeFn = std::function<void(const char16_t* text, int wrapWidth, int32_t* width, int32_t* height)>;
TooltipLayout MeasureTooltip(const char16_t* text, const WordWidthFn& wordWidth, const WrappedSizeFn& wrappedSize);

// Whether the nine frame arts have the sizes the box needs.
bool TooltipArtIsRight();

class ToolTipGump : public CGump {
 public:
  // Builds the box for a non-empty text and links it at the front.
  ToolTipGump(int x, int y, const char16_t* text);

  void HandleLButtonDown(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseMoveAway() override;
  int IsToolTipGump() const override { return 1; }

  int32_t leftBorder = 4;
  int32_t topBorder = 4;
  int32_t textBoxWidth = 0;
  int32_t textBoxHeight = 0;
  int32_t textX = 4;
  int32_t textY = 4;
};

// The window manager's tooltip factory: a tooltip at (0, 0), or none for an empty text.
CGump* MakeToolTipGump(const char16_t* text);
