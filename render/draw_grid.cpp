/*
 * ClearDrawMap has an empty body, so a call changes nothing.
 */
#include "render/draw_grid.h"
void ClearDrawMap() {}
