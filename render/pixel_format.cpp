#include "render/pixel_format.h"

namespace {
bool g_use565 = false;
}

bool Use565() { return g_use565; }
void SetUse565(bool on) { g_use565 = on; }
