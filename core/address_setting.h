#pragma once
// Settings-store values that name a local service as "a.b.c.d,port" ("MessengerServer",
// "IgrUsageService").
#include <cstdint>

// The address (host order) and port of the value; false when the value is absent or not of that form.
bool ReadAddressSetting(const char* name, uint32_t& address, uint16_t& port);
