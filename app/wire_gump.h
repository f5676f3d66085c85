#pragma once
// The gump layer's service table, filled with the program's own answers.

void WireGumpServices();
