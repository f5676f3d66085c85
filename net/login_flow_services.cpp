#include "net/login_flow_services.h"

LoginFlowServices& LoginServices() { return HookTableInstance<LoginFlowServices>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (LoginServices(), true);
