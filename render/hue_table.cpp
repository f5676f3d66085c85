/*
 * Holds the single hue table that loading fills and drawing reads.
 */
#include "render/hue_table.h"

HueTableArray g_HueTable{};
