#pragma once
// Forgetting the world on connecting to another server, and at logout.

void ResetWorldState();
void ResetWorldStateAtLogout();
