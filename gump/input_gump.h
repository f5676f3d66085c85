#pragma once
// CInputGump: the small gump at the bottom left of the game area that shows the typed line, redrawn
// after every change: 8-bit text in a bitmap font, or 16-bit text in the speech's Unicode font with
// a one-pixel outline. Mouse buttons only release the capture.
#include <string>

#include "gump/gump.h"

class CInputGump : public CGump {
 public:
  // Linked at the front of the top-level list and drawn at once.
  CInputGump(const std::u16string& text, int hue, int font, bool unicode);

  void Redraw(const std::string& text, int hue, int font);
  void RedrawUnicode(const std::u16string& text, int hue);

  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonDown(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  int IsGameViewRelative() const override { return 1; }
  int IsInputGump() const override { return 1; }
  int IsDisposable() const override { return 0; }
  bool AddDrawStamp(DrawStamp& stamp) override;

 private:
  // "%3d fps %s" with the frames a second since the last redraw, while "FrameCounter" is on.
  std::string WithFrameCounter(const std::string& text);
  // The gump's new size at the bottom left of the game area, with a fresh bitmap of it; the 16-bit
  // line is lifted above the display's bottom when the game area is not shorter than the display.
  FrameBitmap* TakeSize(int width, int height, const char* who, bool liftAboveDisplayBottom);
  uint32_t lastRedraw_ = 0;
};
