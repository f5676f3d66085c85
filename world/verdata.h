#pragma once
// Reads "verdata.mul" and the difference lists.
void LoadVersionFile();
