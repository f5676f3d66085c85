#include "world/placement_preview.h"
CPlacementPreview* g_PlacementPreview = nullptr;
