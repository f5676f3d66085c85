#pragma once
// CHTMLYesNoGump: the yes/no box whose question is a 16-bit HTML text, in an HTML box on a drawn
// frame (the start-up question about Shift and context menus). It behaves as CYesNoGump (its
// buttons run the caller's callbacks, the close-all commands leave it), but is not modal.
#include <string_view>

#include "gump/html_box.h"
#include "gump/yes_no_gump.h"

class CHTMLYesNoGump : public CYesNoGump {
 public:
  static constexpr int kSize = 250;
  static constexpr int kOuterFrameArt = 5054, kInnerFrameArt = 3500;

  // 250 x 250, centred on the game area; the caller adds it to the top-level list.
  CHTMLYesNoGump(std::u16string_view question, ButtonCallback yes, ButtonCallback no, CGump* owner);

  bool AddDrawStamp(DrawStamp& stamp) override;

  HTMLBox* box = nullptr;
};

// Makes the box and links it at the front of the top-level list.
CHTMLYesNoGump* ShowHTMLYesNoBox(std::u16string_view question, ButtonCallback yes, ButtonCallback no, CGump* owner);
