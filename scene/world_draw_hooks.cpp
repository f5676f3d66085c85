#include "scene/world_draw_hooks.h"

WorldDrawHooks& WorldDraw() { return HookTableInstance<WorldDrawHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (WorldDraw(), true);

void world_draw::ResetForTests() { WorldDraw().ResetForTests(); }
