#include "net/program_hooks.h"

NetProgramHooks& NetProgram() { return HookTableInstance<NetProgramHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (NetProgram(), true);
