#pragma once
// The 64 by 64 wrap-around grid of draw-item lists.
void ClearDrawMap();
