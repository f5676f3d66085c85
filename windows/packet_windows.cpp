#include "windows/packet_windows.h"

PacketWindowServices& PacketWindows() { return HookTableInstance<PacketWindowServices>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (PacketWindows(), true);
