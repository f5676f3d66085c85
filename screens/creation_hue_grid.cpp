// Stand-in until the hue controls are part of the program: a hidden grid that keeps the first
// entry of its kind and never changes.
#include "screens/creation_hue_grid.h"

#include "gump/gump.h"

namespace {

class FixedHueGrid : public CGump {
 public:
  explicit FixedHueGrid(int kind) : CGump(489, 138, nullptr, nullptr, 1, 125, 280) {
    debugName = "hue control";
    value = kind == 0 ? 1001 : kind <= 2 ? 1101 : 201;
  }
  int HitTest(int, int) override { return 0; }
  int value;
};

}  // namespace

CGump* MakeCreationHueGrid(CGump* page, int kind, int tooltip, bool) {
  auto* grid = new FixedHueGrid(kind);
  grid->tooltipId = tooltip;
  grid->visible = 0;
  grid->AddGump(page);
  return grid;
}

int CreationHueGridValue(const CGump* grid) { return grid ? static_cast<const FixedHueGrid*>(grid)->value : 0; }

void RedrawCreationHueGrid(CGump*) {}
