#include "screens/options_hue_picker.h"

#include "core/memory_manager.h"
#include "screens/options_gump.h"
#include "windows/hue_gump.h"

namespace {
constexpr int kX = 100, kY = 100, kPreviewArt = 120, kInitialHue = 3;
}  // namespace

CGump* OpenOptionsHuePicker(OptionsGump& window) {
  OptionsGump* owner = &window;
  auto* picker = new CHueGump(kX, kY, kPreviewArt, nullptr, "", kInitialHue, [owner](int hue) {
    // The window may have gone first (its destructor closes its picker after forgetting the row).
    if (PointerRegistry::Instance().Contains(owner)) owner->OnHuePicked(hue);
  });
  picker->AddGump(nullptr);
  return picker;
}
