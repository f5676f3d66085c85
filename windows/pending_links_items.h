#pragma once
// Least stand-ins, for the item windows, of what other parts of the client are building at the same
// time (the world drawing and picking). Each names the real one it stands for; when that lands, its
// header takes the place of this one and this file goes.
#include <cstdint>

#include "windows/pending_links.h"  // PickDrawItem

class CDrawItem;
class CDynamicObj;

// render/object_draw.h: the art shown in place of flesh while "CensorFlesh" is on.
constexpr int32_t kCensoredFleshArt = 0x6127;

// render/figure_rules.h: 1 when the worn item of that layer is covered by another: 3 and 4 under a
// layer-24 item, 13 and 19 under a layer-22 item, 11 when the layer-22 item is graphic 8270.
int IsLayerHidden(int layer, const CDynamicObj* const* equipment);
