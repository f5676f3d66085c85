// Stand-in until the HTML box is part of the program: the text wrapped in Unicode font 1 on a
// see-through box.
#include "screens/description_box.h"

#include "gump/gump.h"
#include "gump/gump_services.h"

namespace {

class PlainDescriptionBox : public CGump {
 public:
  PlainDescriptionBox(int x, int y, int w, int h, const std::u16string& text) : CGump(x, y, nullptr, nullptr, 1, w, h) {
    debugName = "description box";
    FrameBitmap* b = SetFrameBitmap(0, w, h);
    gumpsvc::UnicodeTextScope font(1);
    gumpsvc::Get().unicodeDrawWrap(text.c_str(), w, 0, 0, 0x0421, FrameBitmapTarget(b), {0, 0, w, h});
  }
  int HitTest(int, int) override { return 0; }
};

}  // namespace

CGump* MakeDescriptionBox(CGump* page, int x, int y, int width, int height, const std::u16string& text) {
  auto* box = new PlainDescriptionBox(x, y, width, height, text);
  box->AddGump(page);
  return box;
}
