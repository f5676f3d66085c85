#pragma once
// Walking a found route: the game view's right double click finds a path to a tile, and once per
// world step the player turns toward the route's next node (a turn request first when the facing
// differs) or steps onto it. The route is the path walker shared with the server's pathfinding.

// Once per world step: turns or steps the player along an active route.
void StepAlongPath();
// Ends the route being walked and frees its path.
void EndPathWalk();

// Tests: the walk requests made along a route (screen direction, running, check).
using PathStepRequest = bool (*)(int directionPlusOne, int running, bool checkMoves);
void SetPathStepRequestForTests(PathStepRequest request);
