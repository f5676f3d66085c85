#pragma once
// The player's step animation, advanced once per world step.
void UpdatePlayerStep();
