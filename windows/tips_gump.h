#pragma once
// CTipsGump: a text the server sent in packet 0xA6, a tip of the day (with two tip buttons that
// close the window asking the server for the previous or the next tip, and a "Don't show again"
// check box) or a notice. Its lines are cut before the window is made (tip_lines.h).
#include <cstdint>
#include <string>
#include <vector>

#include "windows/scroll_text_gump.h"

class CToggleControlGump;

class CTipsGump : public CScrollTextGump {
 public:
  CTipsGump(int x, int y, std::vector<std::string> lines, bool isTip);
  ~CTipsGump() override;

  void RedrawLines() override;
  void PageToPoint(int x, int y) override;
  void HandleScroll(int position, int range, CGump* thumb) override;
  // One line up or down (the arrows).
  void ScrollLine(int direction);
  // Closes the window asking for the next (1) or the previous (0) tip.
  void CloseForTip(int direction);
  int HitTest(int x, int y) override;

  std::vector<std::string> lines;
  int32_t topLine = 0;
  int32_t isTip = 0;
  CToggleControlGump* dontShowAgain = nullptr;

 protected:
  void AfterResize() override;

 private:
  void PlaceThumb();
};

// The tip or notice of packet 0xA6: kind 1 only stores "CurrentVer"; kind 0 opens a tip and stores
// "LastTip"; any other kind opens a notice.
void ShowTipWindow(uint8_t kind, uint32_t number, const std::vector<uint8_t>& text);
