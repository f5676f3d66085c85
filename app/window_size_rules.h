#pragma once
// The sizes the main window may take: the client area is kept a multiple of 4 and never smaller than
// the logical screen; with resizing off it is exactly the logical screen. Pure functions.
#include "core/view_state.h"

// What a size message leaves as the client size, given the size the window reports.
ClientSize ClientSizeAfterResize(ClientSize reported, bool allowResize, ClientSize logical);
// What a proposed client size becomes before the window takes it: also at most the screen's size.
ClientSize ClientSizeWhileResizing(ClientSize proposed, bool allowResize, ClientSize logical, ClientSize screen);
int RoundUpToMultipleOf4(int v);
