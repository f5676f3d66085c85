#pragma once
// Macros: loaded from "macros.txt", stepped once per world step.
void StepMacro();
void LoadMacros();
void FreeMacros();
