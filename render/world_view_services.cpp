#include "render/world_view_services.h"

WorldViewServices& WorldView() { return HookTableInstance<WorldViewServices>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (WorldView(), true);
