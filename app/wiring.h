#pragma once
// The program's one wiring point: every hook and service table the layers below leave open is
// filled here, with the program's own answers. The program calls it once before its start-up;
// the end-to-end tests call the same function, so what they prove is what the program runs.
// Calling it again puts every program answer back in place of what a test installed.

void InstallProgramWiring();
