#pragma once
// The frame drawn in every world step, and the first windows of the program.
void RenderFrame();
void CreateMainGumps();
