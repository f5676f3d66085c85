#pragma once
// Following and walking along a found path, once per world step.
void StepAlongPath();
