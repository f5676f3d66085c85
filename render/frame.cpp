#include "render/frame.h"
void RenderFrame() {}
void CreateMainGumps() {}
