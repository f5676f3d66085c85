#pragma once
// Stand-in until the resize outline (CResizeGump) and the vertical resize button's callback
// (OnVerticalResizeButton) land: the reading windows' resize buttons call these. Each logs once and
// resizes nothing.
class CGump;

void OpenResizeOutline(CGump* target, int minWidth, int minHeight, int maxWidth, int maxHeight);
void OpenVerticalResize(CGump* window);
