#pragma once
// The ghost statics shown while a multi is being placed.
class CPlacementPreview {
 public:
  void Free() {}
};
extern CPlacementPreview* g_PlacementPreview;
