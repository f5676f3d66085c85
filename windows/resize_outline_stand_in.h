#pragma once
// Stand-in until the resize outline (CResizeGump) lands: a window whose resize limits are its own
// (the board's message window: at least 260 high) calls this. It logs once and resizes nothing.
class CGump;

void OpenResizeOutline(CGump* target, int minWidth, int minHeight, int maxWidth, int maxHeight);
