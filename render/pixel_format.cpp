/*
 * Keeps the 5-6-5 switch in the shared configuration, with no copy here.
 */
#include "render/pixel_format.h"

#include "core/config.h"

bool Use565() { return Config().use565; }
void SetUse565(bool on) { Config().use565 = on; }
