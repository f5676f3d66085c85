/*
 * Keeps one current target, copied when set; its pixel buffer is borrowed, not owned.
 */
#include "render/draw_target.h"

namespace {
DrawTarget g_target;
}

void SetDrawTarget(const DrawTarget& target) { g_target = target; }
void SetDrawTarget(uint16_t* pixels, int32_t pitch, int32_t height) { g_target = MakeImageTarget(pixels, pitch, height); }
const DrawTarget& CurrentDrawTarget() { return g_target; }
