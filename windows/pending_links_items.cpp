/*
 * Decides from the items worn on layers 22 and 24 whether another layer is covered; null equipment
 * covers nothing.
 */
#include "windows/pending_links_items.h"

#include "world/dynamic_obj.h"

int IsLayerHidden(int layer, const CDynamicObj* const* equipment) {
  if (!equipment) return 0;
  switch (layer) {
    case 3:
    case 4: return equipment[24] != nullptr;
    case 11: return equipment[22] != nullptr && equipment[22]->graphic == 8270;
    case 13:
    case 19: return equipment[22] != nullptr;
    default: return 0;
  }
}

