#include "app/wire_gump.h"

void WireGumpServices() {}
