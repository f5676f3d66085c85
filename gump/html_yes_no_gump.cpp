#include "gump/html_yes_no_gump.h"

#include "gump/background_painters.h"
#include "gump/draw_stamp.h"
#include "gump/gump_services.h"

CHTMLYesNoGump::CHTMLYesNoGump(std::u16string_view question, ButtonCallback yes, ButtonCallback no, CGump* owner_)
    : CYesNoGump(owner_, kSize, kSize) {
  FrameBitmap* b = CurrentBitmap();
  DrawFrameRect(0, 0, kSize, kSize, kOuterFrameArt, b, false);
  DrawFrameRect(10, 10, 230, 200, kInnerFrameArt, b, false);

  box = new HTMLBox(this, 0, kHtmlSmallFrame | kHtmlFrameless | kHtmlReadOnly, false, true);
  box->SetText(question, 1);
  box->SetRect(25, 30, width - 50, height - 100);

  int32_t w = 0, h = 0;
  gumpsvc::Get().gumpSize(kYesUp, w, h);
  yesButton = AddYesNoButton(this, 75, height - h - 10, true, yes);
  noButton = AddYesNoButton(this, width - w - 75, height - h - 10, false, no);
}

// Drawn as the plain yes/no box: the frames in the bitmap, then the HTML box and the buttons.
bool CHTMLYesNoGump::AddDrawStamp(DrawStamp& stamp) {
  if (!IsExactly<CHTMLYesNoGump>(*this)) return false;  // a derived class draws its own way
  return AddBaseDrawStamp(stamp);
}

CHTMLYesNoGump* ShowHTMLYesNoBox(std::u16string_view question, ButtonCallback yes, ButtonCallback no, CGump* owner) {
  auto* box = new CHTMLYesNoGump(question, yes, no, owner);
  box->AddGump(nullptr);
  return box;
}
