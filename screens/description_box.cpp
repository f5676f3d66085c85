#include "screens/description_box.h"

#include "gump/html_box.h"

namespace {

// Light grey: the text stands on the frame's dark centre.
constexpr int32_t kDescriptionColour = 0x7BDE;

}  // namespace

HTMLBox* MakeDescriptionBox(CGump* page, int x, int y, int width, int height, const std::u16string& text) {
  auto* box = new HTMLBox(page, 0, kHtmlReadOnly, false, true);
  box->debugName = "description box";
  box->SetText(text, kDescriptionColour);
  box->SetRect(x, y, width, height);
  return box;
}
